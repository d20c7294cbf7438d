# Ruby's own reading of a save, the yardstick the game itself sets: every stream loaded
# with Marshal.load, classes the save names defined on the way.
# Usage: ruby ruby_load.rb FILE
require 'stringio'

io = StringIO.new(File.binread(ARGV.fetch(0)))
begin
  Marshal.load(io) until io.eof?
rescue ArgumentError => e
  name = e.message[/undefined class\/module (\w+)/, 1]
  raise unless name

  Object.const_set(name, Class.new)
  io.rewind
  retry
end
