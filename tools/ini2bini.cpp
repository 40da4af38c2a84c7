// Encodes an INI text file into the game's binary INI form: ini2bini IN OUT
#include "bini_encoder.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: ini2bini IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "ini2bini: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << encodeBini(text.str());
    if (!out) {
        std::cerr << "ini2bini: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
