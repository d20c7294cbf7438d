# ruby check-windows-resources.rb PROGRAM.exe RESOURCE_DIRECTORY: says what the program lacks
# of what Windows reads from it (objdump -p's resource directory gives the resource types).
program, directory = ARGV
bytes = File.binread(program)
types = { 'icon group' => 0x0e, 'version' => 0x10, 'manifest' => 0x18 }
manifest = ['Microsoft.Windows.Common-Controls" version="6.0.0.0', '>PerMonitorV2',
            '<dpiAware', '>UTF-8</activeCodePage>', '>true</longPathAware>',
            '35138b9a-5d96-4fbd-8e2d-a2440225f93a', '4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38',
            '1f676c76-80e1-4239-95bb-83d0f6d0da78', '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a']
version_blocks = { 'Chinese' => '080404B0', 'English' => '040904B0' }
missing = types.reject { |_, id| directory.match?(/^\h+ {3}Entry: ID: #{format('0x%06x', id)},/) }.keys
missing += manifest.reject { |entry| bytes.include?(entry) }.map { |entry| "manifest #{entry}" }
missing += version_blocks.reject { |_, block| bytes.include?(block.encode('UTF-16LE').b) }
                         .map { |language, _| "#{language} version block" }
abort "#{program} lacks: #{missing.join(', ')}" unless missing.empty?
puts "#{File.basename(program)}: manifest, icon group and both version blocks"
