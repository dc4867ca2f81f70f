// Every plug-in bundle under <build>/plugins/ exports VSTPluginMain and
// nothing else: hosts load many plug-ins into one process, and any other
// exported symbol could bind to another library's. The bundles are found
// when the test runs, so plug-ins added later are covered without a change.
#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The names of the defined symbols in an ELF file's dynamic symbol table;
// outError is set when the file is no 64-bit ELF file we can read.
std::vector<std::string> definedDynamicSymbols(const fs::path& inPath, std::string& outError)
{
    std::ifstream file(inPath, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof(header))
    {
        outError = "too short for an ELF file";
        return names;
    }
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    {
        outError = "not a 64-bit ELF file";
        return names;
    }
    auto section = [&](size_t inIndex, Elf64_Shdr& outSection)
    {
        const size_t at = header.e_shoff + inIndex * sizeof(Elf64_Shdr);
        if (inIndex >= header.e_shnum || at + sizeof(Elf64_Shdr) > bytes.size())
            return false;
        std::memcpy(&outSection, bytes.data() + at, sizeof(outSection));
        return outSection.sh_offset + outSection.sh_size <= bytes.size();
    };
    bool found = false;
    for (size_t i = 0; i < header.e_shnum; ++i)
    {
        Elf64_Shdr symbols;
        Elf64_Shdr strings;
        if (!section(i, symbols) || symbols.sh_type != SHT_DYNSYM)
            continue;
        if (!section(symbols.sh_link, strings))
            break;
        found = true;
        for (size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym))
        {
            Elf64_Sym symbol;
            std::memcpy(&symbol, bytes.data() + symbols.sh_offset + at, sizeof(symbol));
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0 ||
                symbol.st_name >= strings.sh_size)
                continue;
            const char* name = bytes.data() + strings.sh_offset + symbol.st_name;
            names.emplace_back(name, strnlen(name, strings.sh_size - symbol.st_name));
        }
    }
    if (!found)
        outError = "no readable dynamic symbol table";
    return names;
}

TEST(ExportedSymbols, EachPluginExportsOnlyItsEntryPoint)
{
    const fs::path pluginsDir = PLUGINS_DIR;
    std::vector<fs::path> plugins;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(pluginsDir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".so")
            plugins.push_back(entry.path());
    ASSERT_FALSE(plugins.empty()) << "no plug-in found under " << pluginsDir;

    for (const fs::path& plugin : plugins)
    {
        SCOPED_TRACE(plugin.string());
        std::string why;
        const std::vector<std::string> names = definedDynamicSymbols(plugin, why);
        ASSERT_TRUE(why.empty()) << why;
        EXPECT_EQ(names, std::vector<std::string>{"VSTPluginMain"});
    }
}

} // namespace
