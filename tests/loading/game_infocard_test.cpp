#include "loading/game_infocard.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<std::string> convert(const std::vector<std::optional<std::string>>& texts)
{
    return convertCards(convertGameInfocard, texts);
}

std::string one(const std::string& markup) { return convert({markup}).value_or("<none>"); }

TEST(GameInfocard, TraJustAndParaAsTheGameWritesThem)
{
    struct Case {
        const char* markup;
        const char* html;
    };
    const Case cases[] = {
        // The game's own form: a centred bold title, then italic in a left-aligned line.
        {R"(<?xml version="1.0" encoding="UTF-16"?><RDL><PUSH/><JUST loc="c"/><TRA data="1" mask="1" def="-2"/>)"
         R"(<TEXT>Title</TEXT><TRA data="0" mask="1" def="-1"/><PARA/><JUST loc="l"/><TEXT>plain </TEXT>)"
         R"(<TRA data="2" mask="2" def="-3"/><TEXT>slanted</TEXT><PARA/><POP/></RDL>)",
         R"(<div style="text-align:center"><span style="font-weight:bold;">Title</span></div>)"
         R"(<div>plain <span style="font-style:italic;">slanted</span></div>)"},
        // Underline, the sizes and a colour (blue, green, red above the flags) from one data word;
        // a mask leaves what it does not name.
        {R"(<RDL><TRA data="0xFF000024" mask="-1"/><TEXT>a</TEXT><TRA data="0" mask="1"/><TEXT>b</TEXT></RDL>)",
         R"(<div><span style="text-decoration:underline;font-size:x-large;color:#0000ff;">a</span>)"
         R"(<span style="text-decoration:underline;font-size:x-large;color:#0000ff;">b</span></div>)"},
        // Attributes by name, justification by word; PUSH and POP keep a style around a part.
        {R"(<RDL><JUST loc="center"/><PUSH/><TRA bold="true" color="#12aB34"/><TEXT>x</TEXT><POP/><TEXT>y</TEXT>)"
         R"(<PARA/><JUST loc="r"/><TRA italic="1" underline="false"/><TEXT>z</TEXT></RDL>)",
         R"(<div style="text-align:center"><span style="font-weight:bold;color:#12ab34;">x</span>y</div>)"
         R"(<div style="text-align:right"><span style="font-style:italic;">z</span></div>)"},
        // The word "default" returns to the page's colour, in any case.
        {R"(<RDL><TRA color="#ff0000"/><TEXT>ARMAMENT:</TEXT><TRA color="Default"/><TEXT> guns</TEXT></RDL>)",
         R"(<div><span style="color:#ff0000;">ARMAMENT:</span> guns</div>)"},
        // An empty paragraph is a blank line; text outside RDL or TEXT shows nothing.
        {R"(<TEXT>outside</TEXT><RDL>stray<TEXT>a</TEXT><PARA/><PARA/><TEXT>b</TEXT></RDL><TEXT>after</TEXT>)",
         R"(<div>a</div><div><br></div><div>b</div>)"},
        // The text's entities are decoded and the result escaped: no markup of the card reaches
        // the page, and no attribute value becomes one of ours.
        {R"(<RDL><TEXT>&lt;script&gt;x&lt;/script&gt; &amp; "q" &#65;&#x42; &bogus; <b>bold?</b></TEXT></RDL>)",
         R"(<div>&lt;script&gt;x&lt;/script&gt; &amp; "q" AB &amp;bogus; </div>)"},
        {R"(<RDL><TRA color="red&quot; onload=&quot;x" bold="yes" data="12abc"/><TEXT>kept</TEXT></RDL>)",
         R"(<div>kept</div>)"},
        // Cut markup ends where it ends.
        {R"(<RDL><TRA data="1" mask="1"/><TEXT>cut)", R"(<div><span style="font-weight:bold;">cut</span></div>)"},
        {R"(<RDL><TRA data=")", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(one(c.markup), c.html) << c.markup;
}

TEST(GameInfocard, CardsAreSeparatedAsInTheSpecifiedConversionAndStartPlain)
{
    EXPECT_EQ(convert({}), std::nullopt);
    EXPECT_EQ(convert({std::nullopt, std::nullopt}), std::nullopt);
    // Each card starts unstyled and left-aligned, whatever the one before left open.
    EXPECT_EQ(convert({std::nullopt, R"(<RDL><JUST loc="c"/><TRA data="1" mask="1"/><TEXT>a</TEXT></RDL>)", std::nullopt,
                       "<RDL><TEXT>b</TEXT></RDL>"}),
              R"(<div style="text-align:center"><span style="font-weight:bold;">a</span></div><br><div>b</div>)");
}

} // namespace
