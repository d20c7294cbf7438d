# Writes saves holding all 58 catalogue generals with 40 skills each: small (about 29 KB),
# and grown to 1x, 4x (about 0.6 MB), 16x and 64x (about 12 MB) with data as a game's map
# object holds it: map-like binary strings and large integer arrays under a few instance
# variables, never new symbols. Prints how long Ruby's own Marshal.load takes on each.
# Usage: ruby make_grown_saves.rb OUTPUT_FOLDER
require 'benchmark'
require 'stringio'
require_relative '../tests/fixtures/make_saves'

class Game_Map; end

SCALES = [1, 4, 16, 64].freeze
BASE_SIZE = 160_000 # bytes of the 1x save, roughly

def grown_map(bytes)
  map = Game_Map.allocate
  tiles = (bytes * 0.6 / 4096).ceil
  map.instance_variable_set(:@data, Array.new(tiles) { |t| Array.new(2048) { |i| (t * 31 + i * 7) % 1600 }.pack('S*').b })
  # Integers of one, two and three bytes, as event and passage tables hold them.
  map.instance_variable_set(:@events, Array.new((bytes * 0.4 / 3).ceil) { |i| (i * 37) % 40_000 })
  map.instance_variable_set(:@width, 500)
  map
end

out = ARGV.fetch(0) { abort 'usage: make_grown_saves.rb OUTPUT_FOLDER' }
actor_ids = File.readlines(File.join(__dir__, '../src/catalogue/data/generals.tsv'))
                .reject { |line| line.start_with?('#') }.map { |line| line.split("\t")[1].to_i }
# Each general its own array, as the game keeps them: one array shared by all would be
# written once and linked to after, and no general after the first could be read.
generals = actor_ids.map { |id| { actor_id: id, name: "将#{id}", level: 30, skills: (60...100).to_a } }
plain = Fixture.save(generals: generals)
saves = { 'small.sav' => Fixture.save(generals: generals, extra: grown_map(29_000 - plain.bytesize)) }
SCALES.each do |scale|
  saves["grown_#{scale}x.sav"] = Fixture.save(generals: generals, extra: grown_map(BASE_SIZE * scale - plain.bytesize))
end
saves.each do |name, bytes|
  path = File.join(out, name)
  File.binwrite(path, bytes)
  seconds = Benchmark.realtime { StringIO.new(bytes).then { |io| Marshal.load(io) until io.eof? } }
  printf("%s: %d bytes, Ruby Marshal.load %.1f ms\n", File.basename(path), bytes.bytesize, seconds * 1000)
end
