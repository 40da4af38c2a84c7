#pragma once
#include <string>
#include <string_view>

// Encodes INI text into the game's binary INI form: integers, decimals and strings are told
// apart by their look, as the game's own tool does; a key without "=" has no values. Comments
// and blank lines are dropped.
std::string encodeBini(std::string_view iniText);
