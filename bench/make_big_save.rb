# Writes a synthetic save of about 16 MiB (the fixture layout with tens of thousands of
# generals) and times Ruby's own Marshal.load of it, the yardstick for the checker.
# Usage: ruby make_big_save.rb OUTPUT_FILE
require 'benchmark'
require_relative '../tests/fixtures/make_saves'

out = ARGV.fetch(0) { abort 'usage: make_big_save.rb OUTPUT_FILE' }
template = Fixture::DEFAULT_GENERALS
generals = Array.new(98_000) { |i| template[i % template.size] }
bytes = Fixture.save(generals: generals)
File.binwrite(out, bytes)
seconds = Benchmark.realtime { Marshal.load(bytes) }
printf("%s: %.1f MiB, Ruby Marshal.load %.1f ms\n", out, bytes.bytesize / 1048576.0, seconds * 1000)
