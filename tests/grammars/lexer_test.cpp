#include "grammars/empathy_lexer.h"
#include "grammars/good_lexer.h"
#include "grammars/mbase_lexer.h"
#include "grammars/mbase_scratch.h"
#include "grammars/system_lexer.h"
#include "grammars/universe_lexer.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Entry {
    int rule;
    std::string token;
    int condition; // after the action
    bool operator==(const Entry&) const = default;
};
using Log = std::vector<Entry>;

void PrintTo(const Entry& e, std::ostream* os) { *os << e.rule << " '" << e.token << "' -> " << e.condition; }

template <class L> class Recording : public L {
public:
    using L::L;
    Log log;

protected:
    void action(int rule) override
    {
        L::action(rule);
        this->log.push_back({rule, std::string(this->text, this->length), this->condition});
    }
};

// Factions f1 and f2, bases b1 (strid_name 100) and b2 (200).
void world(CGameData& store)
{
    addFactions(store, {"f1", "f2"});
    CUniverseLexer universe(store);
    lexFiles(universe, {"[Base]\nnickname = b1\nstrid_name = 100\n[Base]\nnickname = b2\nstrid_name = 200\n"});
}

// What the grammar's actions see over text in a fresh world, lexed alone or on tokens.
template <class L> Log actions(std::string text, const std::vector<CLexer::Token>* tokens)
{
    CGameData store;
    world(store);
    CMBaseScratch scratch;
    Log log;
    {
        auto lexer = [&] {
            if constexpr (std::is_same_v<L, CMBaseLexer>)
                return Recording<L>(store, scratch);
            else
                return Recording<L>(store);
        }();
        lexer.create();
        static_cast<CLexer&>(lexer).attach(text, tokens); // the system grammar has an attach of its own
        while (lexer.lex() > 0) {
        }
        log = lexer.log;
    }
    scratch.release();
    return log;
}

// Lexing on the tokens found ahead, whole or stopped short after any of them, acts as lexing alone,
// also where an action leaves a condition the tokens do not expect.
template <class L> void expectTheSameActions(const std::string& text)
{
    const Log alone = actions<L>(text, nullptr);
    std::vector<CLexer::Token> tokens;
    ASSERT_TRUE(CLexer::tokenize(L::kGrammar, text, tokens));
    bool leftTheirWay = alone.size() != tokens.size();
    for (std::size_t i = 0; i < alone.size() && i < tokens.size(); ++i)
        leftTheirWay = leftTheirWay || alone[i].condition != tokens[i].after;
    ASSERT_TRUE(leftTheirWay) << "the text should take an action's own condition";

    EXPECT_EQ(actions<L>(text, &tokens), alone);
    for (std::size_t kept = 0; kept <= tokens.size(); ++kept) {
        std::vector<CLexer::Token> partial(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(kept));
        const uint32_t at = kept ? tokens[kept - 1].stop : 0;
        partial.push_back({at, at, 0, static_cast<uint16_t>(kept ? tokens[kept - 1].after : 0)});
        EXPECT_EQ(actions<L>(text, &partial), alone) << kept << " tokens kept";
    }
}

const std::string kSystem = "[Object]\nnickname = b1_dock\nbase = b1\narchetype = dock_ring\n"
                            "reputation = f1\nids_name = 100\n" // a docking ring's keys are not read
                            "[Object]\r\nnickname = b1\r\nids_name = 100\r\nbase = b1\r\narchetype = station\r\n"
                            "reputation = nobody\r\nfaction = f2\r\n"                         // an unknown faction ends the object
                            "[Object]\nbase = elsewhere\narchetype = station\nids_info = 5\n" // an unknown base
                            "  [Object] ; b2\nids_name = 200\nbase = b2\narchetype = station\nfaction = f2";

TEST(LexerAhead, SystemObjectsThatEndEarly) { expectTheSameActions<CSystemLexer>(kSystem); }

TEST(LexerAhead, SectionsOfAnUnknownMBase)
{
    expectTheSameActions<CMBaseLexer>("[MBase]\nnickname = elsewhere\nlocal_faction = f1\n[BaseFaction]\nfaction = f1\n"
                                      "weight = 5\n[GF_NPC]\nnickname = n1\naffiliation = f1\n[MRoom]\nnickname = bar\n"
                                      "[MBase]\nnickname = b1\nlocal_faction = f2\n[BaseFaction]\nfaction = f2\n"
                                      "weight = 5\nnpc = n2\n[GF_NPC]\nnickname = n2\naffiliation = f2\n"
                                      "[MRoom]\nnickname = bar\n");
}

TEST(LexerAhead, ShipHullsAndPackages)
{
    expectTheSameActions<CGoodLexer>("[Good]\nnickname = gun1\ncategory = equipment\nprice = 10\n"
                                     "[Good]\nnickname = hull1\ncategory = shiphull\nship = s1\nprice = 20\n"
                                     "ids_name = 7\n[Good]\nnickname = package1\ncategory = ship\nhull = hull1\n"
                                     "addon = gun1, hp, 1\nprice = 30\n");
}

TEST(LexerAhead, EffectsOfAnUnknownGroup)
{
    expectTheSameActions<CEmpathyLexer>("[RepChangeEffects]\ngroup = nobody\nevent = object_destruction, -0.5\n"
                                        "[RepChangeEffects]\ngroup = f1\nevent = object_destruction, -0.25\n"
                                        "empathy_rate = f2, 0.5\n");
}

// The scanner acts on the tokens it is given and comes back to them after an object it had to
// read itself: a token made a comment there is acted on as one.
TEST(LexerAhead, TokensAreActedOnAgainAfterTheScannerReadAlone)
{
    std::vector<CLexer::Token> tokens;
    ASSERT_TRUE(CLexer::tokenize(CSystemLexer::kGrammar, kSystem, tokens));
    const std::size_t at = kSystem.find("ids_name = 200");
    auto last = std::find_if(tokens.begin(), tokens.end(), [&](const CLexer::Token& t) { return t.start == at; });
    ASSERT_NE(last, tokens.end());
    last->rule = CSystemLexer::Comment;

    const Log log = actions<CSystemLexer>(kSystem, &tokens);
    EXPECT_NE(std::find(log.begin(), log.end(), Entry{CSystemLexer::Comment, "ids_name = 200", CSystemLexer::InObject}),
              log.end());
    // Tokens that do not fit the text are not used.
    tokens.back().stop = static_cast<uint32_t>(kSystem.size() + 1);
    EXPECT_EQ(actions<CSystemLexer>(kSystem, &tokens), actions<CSystemLexer>(kSystem, nullptr));
}

} // namespace
