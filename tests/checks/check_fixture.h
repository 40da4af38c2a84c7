#pragma once
#include "checks/check_row.h"
#include "support/test_support.h"

#include <string>
#include <vector>

// A small install in which every reference of every kind the check reads holds: its files, in
// mixed case, each relative to the install.
struct FixtureFile {
    const char* path;
    const char* text;
};
const std::vector<FixtureFile>& fixtureFiles();

// The fixture written into dir.
void writeFixture(const TempDir& dir);

// The 1-based line of the first line of text that holds part; 0 when none does.
int lineHolding(const std::string& text, const std::string& part);

// A row as the tests compare it.
std::string rowText(const CheckRow& row);
