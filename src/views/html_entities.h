#pragma once
#include <optional>
#include <string_view>

// The character a named character reference of HTML 4 stands for ("eacute" for "&eacute;"), as
// the infocard pane decodes it; nothing for a name HTML 4 does not define.
std::optional<char32_t> namedEntity(std::string_view name);
