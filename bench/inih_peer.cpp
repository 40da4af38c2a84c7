// The load benchmark's peer: a generic INI parser (inih) reading the files the loader reads, in
// the loader's order, counting sections and keys.
//
//   inih-peer INSTALL           parse: freelancer.ini, its groups files, Missions\empathy.ini, its
//                               universe files, every system file the universe files name,
//                               Missions\mbases.ini, then the weaponmoddb, ships, equipment, goods
//                               and markets files
//   inih-peer --list INSTALL    the same, then print the paths read, one a line
//   inih-peer --bytes LIST      read the bytes of every file of LIST and nothing more (the floor)
//
// Paths are found the loader's way (the core's case-insensitive resolution). inih reads text
// files itself; a binary INI file is decoded with the core's decoder and the text handed to inih.
#include "loading/bini_decompressor.h"
#include "loading/file_access.h"
#include "loading/install_paths.h"

#include <ini.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

enum class Kind { Freelancer,
                  Universe,
                  Other };

struct Peer {
    // Found the way the loader finds them, folder listings remembered as a load does.
    CPathResolver paths;
    Kind kind = Kind::Other;
    std::string dataPath;
    std::vector<std::string> lists[7];
    std::vector<std::string> systemFiles;
    std::vector<std::string> read;
    std::size_t sections = 0;
    std::size_t keys = 0;
    std::size_t bytes = 0;
    std::size_t failed = 0;
};

const char* const kListKeys[7] = {"groups", "universe", "ships", "equipment", "goods", "weaponmoddb", "markets"};

bool same(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// inih takes an indented line for the continuation of the key before it and hands over the whole
// line as the value; the game (and our loader) read it as a key line of its own.
void splitContinuation(std::string_view& name, std::string_view& value)
{
    const std::size_t eq = value.find('=');
    if (eq == std::string_view::npos)
        return;
    std::string_view k = value.substr(0, eq);
    while (!k.empty() && (k.back() == ' ' || k.back() == '\t'))
        k.remove_suffix(1);
    std::string_view v = value.substr(eq + 1);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    if (k.find(' ') == std::string_view::npos || same(k, "data path")) {
        name = k;
        value = v;
    }
}

int onKey(void* user, const char* section, const char* nameText, const char* valueText)
{
    Peer& p = *static_cast<Peer*>(user);
    ++p.keys;
    if (p.kind == Kind::Other)
        return 1;
    std::string_view name = nameText;
    std::string_view value = valueText;
    splitContinuation(name, value);
    if (p.kind == Kind::Freelancer) {
        if (same(section, "Freelancer") && same(name, "data path"))
            p.dataPath = value;
        else if (same(section, "Data"))
            for (int i = 0; i < 7; ++i)
                if (same(name, kListKeys[i]))
                    p.lists[i].emplace_back(value);
    } else if (same(section, "System") && same(name, "file")) {
        p.systemFiles.emplace_back(value);
    }
    return 1;
}

// inih's reader over text in memory (what ini_parse_string does), which also counts the header
// lines: inih consumes them without a call.
struct Lines {
    const char* p;
    const char* end;
    std::size_t* headers;
};

char* nextLine(char* out, int size, void* stream)
{
    Lines& in = *static_cast<Lines*>(stream);
    if (in.p >= in.end)
        return nullptr;
    const char* p = in.p;
    while (p < in.end && (*p == ' ' || *p == '\t'))
        ++p;
    *in.headers += p < in.end && *p == '[';
    const std::size_t room = static_cast<std::size_t>(size - 1);
    const void* nl = std::memchr(in.p, '\n', static_cast<std::size_t>(in.end - in.p));
    std::size_t n = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - in.p) + 1
                       : static_cast<std::size_t>(in.end - in.p);
    if (n > room)
        n = room;
    std::memcpy(out, in.p, n);
    out[n] = '\0';
    in.p += n;
    return out;
}

void parse(Peer& p, const std::string& path, Kind kind)
{
    p.kind = kind;
    const auto resolved = p.paths.resolve(path);
    std::string bytes;
    if (!resolved || !readWholeFile(*resolved, bytes)) {
        std::cerr << "inih-peer: cannot read " << path << '\n';
        ++p.failed;
        return;
    }
    p.read.push_back(*resolved);
    p.bytes += bytes.size();
    std::string decoded;
    if (CBiniDecompressor::isBini(bytes)) {
        if (!CBiniDecompressor().Decompress(bytes, decoded, nullptr)) {
            ++p.failed;
            return;
        }
        bytes.swap(decoded);
    }
    Lines lines{bytes.data(), bytes.data() + bytes.size(), &p.sections};
    ini_parse_stream(nextLine, &lines, onKey, &p);
}

int parseInstall(const std::string& install, bool list)
{
    Peer p;
    p.paths.remember(true);
    const std::string dir = trimInstallDir(install);
    parse(p, dir + "/EXE/freelancer.ini", Kind::Freelancer);
    const std::string data = dataDirFor(dir, p.dataPath, '/');
    auto each = [&](int list, Kind kind) {
        for (const std::string& entry : p.lists[list])
            parse(p, joinGamePath(data, entry, '/'), kind);
    };
    each(0, Kind::Other);
    parse(p, data + "Missions/empathy.ini", Kind::Other);
    each(1, Kind::Universe);
    for (const std::string& file : std::vector<std::string>(p.systemFiles))
        parse(p, joinGamePath(data + "universe/", file, '/'), Kind::Other);
    parse(p, data + "Missions/mbases.ini", Kind::Other);
    each(5, Kind::Other);
    each(2, Kind::Other);
    each(3, Kind::Other);
    each(4, Kind::Other);
    each(6, Kind::Other);
    if (list) {
        for (const std::string& path : p.read)
            std::cout << path << '\n';
        return p.failed ? 1 : 0;
    }
    std::cout << "files\t" << p.read.size() << "\nbytes\t" << p.bytes << "\nsections\t" << p.sections
              << "\nkeys\t" << p.keys << "\nfailed\t" << p.failed << '\n';
    return p.failed ? 1 : 0;
}

// The floor: every byte of every file read once into one reused buffer.
int readBytes(const std::string& listFile)
{
    std::ifstream in(listFile);
    std::string path;
    std::vector<char> buffer(1 << 20);
    std::size_t total = 0;
    unsigned sum = 0;
    while (std::getline(in, path)) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::cerr << "inih-peer: cannot open " << path << '\n';
            return 1;
        }
        ssize_t n;
        while ((n = read(fd, buffer.data(), buffer.size())) > 0) {
            total += static_cast<std::size_t>(n);
            sum += static_cast<unsigned char>(buffer[static_cast<std::size_t>(n) - 1]);
        }
        close(fd);
    }
    std::cout << "bytes\t" << total << "\ncheck\t" << sum << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        return parseInstall(argv[1], false);
    if (argc == 3 && std::strcmp(argv[1], "--list") == 0)
        return parseInstall(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--bytes") == 0)
        return readBytes(argv[2]);
    std::cerr << "usage: inih-peer INSTALL | inih-peer --list INSTALL | inih-peer --bytes LIST\n";
    return 2;
}
