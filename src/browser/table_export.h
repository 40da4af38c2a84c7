#pragma once
#include "shell/message_sink.h"
#include "views/table_output.h"

#include <QString>

#include <functional>
#include <string_view>

// Tells the user something in a box.
using BoxPresenter = std::function<void(const QString& text, MessageIcon icon)>;

// Writes table to path in the format its extension names (.csv, .tsv, .json), exactly as
// zedrin-cli writes it, replacing the file only once it is written in full; false after telling
// the user why not.
bool exportTable(const QString& path, std::string_view listName, const ListTable& table, const BoxPresenter& tell);
