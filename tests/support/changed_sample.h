#pragma once
#include <filesystem>
#include <string>

// A copy of the sample install at mod, changed as a modder would: one gun's damage raised
// (through a projectile of its own), one ship removed, one base's price of a gun changed and one
// good added to that base's market. Empty on success, else what could not be done.
std::string makeChangedSample(const std::filesystem::path& mod);

// Replaces the first occurrence of from in the file by to; false when there is none.
bool replaceInFile(const std::filesystem::path& file, const std::string& from, const std::string& to);
