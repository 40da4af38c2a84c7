#include "loading/infocard_markup.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<std::string> convert(const std::vector<std::optional<std::string>>& texts)
{
    return convertCards(convertInfocard, texts);
}

std::string one(const std::string& markup)
{
    return convert({markup}).value_or("<none>");
}

struct Case {
    const char* markup;
    const char* html;
};

TEST(InfocardMarkup, ConvertsTagsToHtml)
{
    const Case cases[] = {
        {"<RDL><PUSH/><TEXT>First</TEXT><PARA/><TEXT>Second</TEXT><PARA/><POP/></RDL>", "First<BR>Second<BR>"},
        {"<RDL><PUSH/><JUST loc=\"center\"/><TEXT>Title</TEXT><PARA/><JUST loc=\"left\"/><TEXT>Body</TEXT><PARA/><POP/></RDL>",
         "<center>Title<BR></center>Body<BR>"},
        // Text counts only inside a document, and a document ends the card.
        {"<TEXT>Outside</TEXT><RDL><TEXT>Inside</TEXT></RDL>", "Inside"},
        {"<RDL><TEXT>a</TEXT></RDL><RDL><TEXT>b</TEXT></RDL>", "a"},
        {"<PARA/><TEXT>no document</TEXT>", "<BR>"},
        // Entities and other characters pass unchanged; the output is UTF-8.
        {"<RDL><TEXT>Guns &amp; Ammo &lt;3 &#233;</TEXT></RDL>", "Guns &amp; Ammo &lt;3 &#233;"},
        {"<RDL><TEXT>Rügen Station 🚀</TEXT></RDL>", "Rügen Station 🚀"},
        // A line feed ends the card; so does a tag left open at the end.
        {"<RDL><TEXT>one</TEXT>\n<TEXT>two</TEXT></RDL>", "one"},
        {"<RDL><TEXT>one\ntwo</TEXT></RDL>", "one"},
        {"<RDL><TEXT>one</TEXT><", "one"},
        // A TEXT tag copies only when ">" follows its name directly.
        {"<RDL><TEXT font=\"1\">no</TEXT><TEXT/>none</RDL>", ""},
        // Names match on their first characters, case-sensitively.
        {"<RDL><TEXTS>yes</TEXTS><PARAGRAPH/></RDL>", "yes<BR>"},
        {"<rdl><TEXT>no</TEXT></rdl>", ""},
        {"<RDL><text>no</text><para/></RDL>", ""},
        // Unknown tags are skipped with their attributes.
        {"<RDL><TRA data=\"1\" mask=\"1\" def=\"-2\"/><TEXT>t</TEXT><POS h=\"10\" relH=\"true\"/><TEXT>u</TEXT></RDL>", "tu"},
        // loc is looked for among the attributes; its value starts with "center" or not.
        {"<RDL><JUST font=\"3\" loc=\"center\"/><TEXT>c</TEXT></RDL>", "<center>c"},
        {"<RDL><JUST loc=\"centered\"/><TEXT>c</TEXT></RDL>", "<center>c"},
        {"<RDL><JUST loc=\"center\"/><JUST loc=\"center\"/><TEXT>c</TEXT><JUST loc=\"right\"/><JUST loc=\"left\"/></RDL>",
         "<center>c</center>"},
        {"<RDL><JUST/><JUST align=\"center\"/><JUST loc=\"left\"/><TEXT>t</TEXT></RDL>", "t"},
        {"<RDL><JUST loc=center/><TEXT>t</TEXT></RDL>", "t"},
        // A byte order mark or an XML prolog before the markup changes nothing.
        {"\uFEFF<RDL><TEXT>x</TEXT><PARA/></RDL>", "x<BR>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><RDL><TEXT>x</TEXT><PARA/></RDL>", "x<BR>"},
        {"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<RDL><TEXT>x</TEXT><PARA/></RDL>", "x<BR>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(one(c.markup), c.html) << c.markup;
}

TEST(InfocardMarkup, ZeroCharacterEndsTheText)
{
    EXPECT_EQ(one(std::string("<RDL><TEXT>zero\0</TEXT><PARA/></RDL>", 36)), "zero");
}

TEST(InfocardMarkup, SeparatesCardsAndSkipsMissingOnes)
{
    const std::string a = "<RDL><TEXT>A</TEXT></RDL>";
    const std::string b = "<RDL><TEXT>B</TEXT></RDL>";
    const std::string c = "<RDL><TEXT>C</TEXT></RDL>";
    EXPECT_EQ(convert({}), std::nullopt);
    EXPECT_EQ(convert({std::nullopt, std::nullopt}), std::nullopt);
    EXPECT_EQ(convert({a, b}), "A<BR>B");
    EXPECT_EQ(convert({std::nullopt, a}), "A");
    EXPECT_EQ(convert({a, std::nullopt}), "A<BR>");
    // A base: its two cards, no third, the owner's card, no fifth.
    EXPECT_EQ(convert({a, b, std::nullopt, c, std::nullopt}), "A<BR>B<BR>C<BR>");
    // A card without a document gives no text, but its separator stays.
    EXPECT_EQ(convert({"no markup", a}), "<BR>A");
    EXPECT_EQ(convert({"", ""}), "<BR>");
}

TEST(InfocardMarkup, DocumentAndCentringCarryOverBetweenCards)
{
    EXPECT_EQ(convert({"<RDL><TEXT>a</TEXT>", "<TEXT>b</TEXT>"}), "a<BR>b");
    EXPECT_EQ(convert({"<RDL><JUST loc=\"center\"/><TEXT>a</TEXT></RDL>", "<RDL><JUST loc=\"center\"/><TEXT>b</TEXT></RDL>"}),
              "<center>a<BR>b");
}

constexpr std::size_t kRoom = 20479; // the buffer's characters less the terminator

TEST(InfocardMarkup, CutsLongOutputAtTheBuffer)
{
    const std::string longText = "<RDL><TEXT>" + std::string(30000, 'x') + "</TEXT><PARA/></RDL>";
    // The text is cut to the room left; nothing follows once the buffer is full.
    EXPECT_EQ(one(longText), std::string(kRoom, 'x'));
    EXPECT_EQ(convert({longText, "<RDL><TEXT>more</TEXT></RDL>"}), std::string(kRoom, 'x'));
    // Counted in UTF-16 characters, and never between the halves of a surrogate pair.
    EXPECT_EQ(one("<RDL><TEXT>" + std::string(30000, 'y').replace(0, 2, "ü") + "</TEXT></RDL>"),
              "ü" + std::string(kRoom - 1, 'y'));
    EXPECT_EQ(one("<RDL><TEXT>" + std::string(kRoom - 1, 'z') + "🚀</TEXT></RDL>"), std::string(kRoom - 1, 'z'));
}

TEST(InfocardMarkup, DropsAppendsThatDoNotFit)
{
    // An append needs more than its length + 1 characters left: "<BR>" fits while 6 are left.
    const auto withPara = [](std::size_t length) {
        return one("<RDL><TEXT>" + std::string(length, 'x') + "</TEXT><PARA/><TEXT>y</TEXT></RDL>");
    };
    EXPECT_EQ(withPara(20480 - 6), std::string(20480 - 6, 'x') + "<BR>y");
    EXPECT_EQ(withPara(20480 - 5), std::string(20480 - 5, 'x') + "y");
    // A dropped "<center>" leaves the block closed, so no "</center>" follows either; a dropped
    // "</center>" leaves it open.
    const auto centred = [](std::size_t length) {
        return one("<RDL><TEXT>" + std::string(length, 'x') + "</TEXT><JUST loc=\"center\"/><JUST loc=\"left\"/></RDL>");
    };
    EXPECT_EQ(centred(20480 - 9), std::string(20480 - 9, 'x'));
    EXPECT_EQ(centred(20480 - 10), std::string(20480 - 10, 'x') + "<center>");
}

} // namespace
