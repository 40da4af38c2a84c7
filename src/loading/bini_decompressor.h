#pragma once
#include <cstddef>
#include <string>
#include <string_view>

class IMessageSink;

// Converts the game's binary INI form ("BINI", version 1) into INI text.
class CBiniDecompressor {
public:
    // True when the bytes start with "BINI" and a version whose low byte is 1.
    static bool isBini(std::string_view bytes);

    // The most text a file of inputSize bytes may decode to: 64 times its size, at most 256 MiB.
    static std::size_t outputBound(std::size_t inputSize);

    // Appends the INI text of the whole file to out. Messages go to sink (plain boxes). Returns
    // false for a file that is not binary INI, has another version, an unknown value type,
    // offsets and records that run outside the file or the string table, or text longer than
    // outputBound (without a message of its own: the loader says the file failed).
    bool Decompress(std::string_view input, std::string& out, IMessageSink* sink) const;
};
