#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CGameData;
struct EquipLineRec;

// Turn a matched key line into its value. Each starts at the first "=" of the token, which the
// rule's pattern guarantees, and reads up to the token's terminating zero.

// The lowercased word after "=" and its blanks, up to ",", ";", a blank or the end; returns where
// the word stopped.
const char* getWordValue(const char* token, std::string& out);
// The same word, copied into the store's arena and lowercased there.
const char* getPooledWordValue(const char* token, CGameData& store, const char*& out);
// The rest of the token after "=" and its blanks, trailing blanks trimmed, lowercased; false
// when nothing follows.
bool getLineValue(const char* token, std::size_t length, std::string& out);
bool getPooledLineValue(const char* token, std::size_t length, CGameData& store, const char*& out);
// The first run of digits after "="; out stays as it was when there is none.
void getUIntValue(const char* token, uint32_t& out);
void getUIntValue(const char* token, int32_t& out);
// The number starting at the first "-", "." or digit after "="; out stays as it was when there
// is none. Returns the position after the number.
const char* getFloatValue(const char* token, float& out);

// An equipment line (equip, addon, cargo): the item, lowercased and looked up in the goods map,
// then for a cargo line (line.cargo set) its count, for the others the hardpoint and the count. A
// count that is missing or no number is 1.
void getEquipLine(const char* token, std::size_t length, CGameData& store, EquipLineRec& line);

// text lowercased (ASCII letters only) into out, reusing out's storage.
void assignLower(std::string& out, std::string_view text);

// Decimal digits into an unsigned 32-bit value (0 when there are none); returns where they end.
const char* parseUInt(const char* text, uint32_t& out);
// A decimal number: optional "-", digits, "." and fraction digits (a second "." is skipped),
// and an optional exponent; returns the position after it. An exponent out of range gives what
// the game's reader gives: 0 for a zero mantissa (0e400), infinity with the number's sign past the
// float range (1e39, -5e400), 0 below its smallest value (1e-400); never a NaN.
const char* parseFloat(const char* text, float& out);
