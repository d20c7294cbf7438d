# Writes saves holding all 58 catalogue generals with 60 skills each, at 1x, 4x and 16x the
# size (the larger ones padded with a second stream of filler), and times Ruby's own
# Marshal.load of each. Usage: ruby make_general_saves.rb OUTPUT_FOLDER
require 'benchmark'
require 'stringio'
require_relative '../tests/fixtures/make_saves'

out = ARGV.fetch(0) { abort 'usage: make_general_saves.rb OUTPUT_FOLDER' }
actor_ids = File.readlines(File.join(__dir__, '../src/catalogue/data/generals.tsv'))
                .reject { |line| line.start_with?('#') }.map { |line| line.split("\t")[1].to_i }
skills = (1000...1060).to_a
generals = actor_ids.map { |id| { actor_id: id, name: "将#{id}", level: 30, skills: skills } }
base = Fixture.save(generals: generals)
[1, 4, 16].each do |scale|
  padding = Array.new((base.bytesize * (scale - 1)) / 2) { |i| i % 100 }
  bytes = scale == 1 ? base : base + Marshal.dump(padding)
  path = File.join(out, "generals_#{scale}x.sav")
  File.binwrite(path, bytes)
  seconds = Benchmark.realtime { StringIO.new(bytes).then { |io| Marshal.load(io) until io.eof? } }
  printf("%s: %d bytes, Ruby Marshal.load %.2f ms\n", File.basename(path), bytes.bytesize, seconds * 1000)
end
