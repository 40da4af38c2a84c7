/*
 * Checks the reader of registry export files, which takes the file's bytes and a key and returns
 * that key's own values. Strings come back as text, other types just as present. A well-formed
 * file without the key gives nothing, while bytes that are no proper export throw, so a caller can
 * tell the two apart.
 */
#include "platform/registry.h"
#include "platform/wine_reg_export.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr const char* kKey = "Software\\Game\\1.0";

std::string exported(const std::string& text)
{
    // The byte order mark comes first and the rest is UTF-16LE, so the samples can be written as
    // UTF-8.
    return "\xFF\xFE" + utf16le("Windows Registry Editor Version 5.00\r\n\r\n" + text);
}

// An expected string value. The flag sets it apart from the empty {} that stands for a value of
// another type.
ExportedValue text(std::string value)
{
    return {true, std::move(value)};
}

} // namespace

TEST(WineRegExport, TheKeysOwnValuesAsWineWritesThem)
{
    // Key names match in any case, but the values of the parent and the subkey must stay out. The
    // line with "Fake" follows a backslash, so it belongs to Blob's data and is no value.
    const std::string file = exported("[HKEY_CURRENT_USER\\Software\\Game]\r\n"
                                      "\"Outer\"=\"no\"\r\n\r\n"
                                      "[HKEY_CURRENT_USER\\software\\GAME\\1.0]\r\n"
                                      "@=\"\"\r\n"
                                      "\"we\\\"ird\\\\n\"=\"a\\nb\\rc\\td \\\\\\\" Ü\"\r\n"
                                      "\"Blob\"=hex:01,02,\\\r\n"
                                      "  \"Fake\"=\"continued\"\r\n"
                                      "\"Count\"=dword:00000010\r\n"
                                      "\"Odd\"=\"a\\qb\"\r\n\r\n"
                                      "[HKEY_CURRENT_USER\\Software\\Game\\1.0\\Sub]\r\n"
                                      "\"Inner\"=\"no\"\r\n");
    const auto values = exportedKeyValues(file, kKey);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (ExportedValues{{"", text("")},
                                       {"we\"ird\\n", text("a\nb\rc\\td \\\" Ü")},
                                       {"Blob", {}},
                                       {"Count", {}},
                                       {"Odd", text("a\\qb")}}));
    // Line feeds alone end lines too.
    EXPECT_EQ(exportedKeyValues("\xFF\xFE" + utf16le("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Game\\1.0]\n\"a\"=\"b\""), kKey),
              (ExportedValues{{"a", text("b")}}));
}

TEST(WineRegExport, AFileWithoutTheKeyHasNoValues)
{
    // The subkey alone, another root and a header without its closing bracket all fail to name the
    // key.
    for (const std::string& body : {std::string(), std::string("[HKEY_CURRENT_USER\\Software\\Game\\1.0\\Sub]\r\n\"a\"=\"b\"\r\n"),
                                    std::string("[HKEY_LOCAL_MACHINE\\Software\\Game\\1.0]\r\n\"a\"=\"b\"\r\n"),
                                    std::string("[HKEY_CURRENT_USER\\Software\\Game\\1.0\r\n")})
        EXPECT_EQ(exportedKeyValues(exported(body), kKey), std::nullopt) << body;
}

TEST(WineRegExport, BytesThatAreNoExportAreRefused)
{
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Game\\1.0]\r\n";
    // No byte order mark, another header, an odd byte at the end or a damaged value line inside
    // the wanted key: each throws, so half a file is not taken for a short key.
    for (const std::string& bytes : {std::string(), std::string("Windows Registry Editor Version 5.00\r\n"),
                                     std::string("\xFF\xFE") + utf16le("REGEDIT4\r\n"), exported(key) + "x",
                                     exported(key + "\"a\"=\"unterminated\r\n"), exported(key + "\"a\"=\"b\" trailing\r\n"),
                                     exported(key + "no value line\r\n"), exported(key + "\"name without equals\"\r\n")})
        EXPECT_THROW(exportedKeyValues(bytes, kKey), RegistryError) << bytes;
}
