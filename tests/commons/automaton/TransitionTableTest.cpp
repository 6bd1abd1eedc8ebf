/*
 * Checks which transitions a built table gives for each state, and in what order. A builder
 * collects groups of transitions with From() and FromAny(), and Build() turns them into a lookup
 * by source state. Each transition carries a short description, so an expected list of strings
 * shows both membership and priority. The recurring question is which states FromAny() covers, as
 * that depends on the states named in the other groups.
 */
#include "commons/automaton/TransitionTable.h"

#include <gtest/gtest.h>

#include "SpyState.h"
#include "commons/automaton/ArgumentNullException.h"

using namespace Thornvale::Commons::PushdownAutomaton;

namespace {

struct TransitionTableTest : ::testing::Test {
    std::vector<std::string> log;
    SpyState p{"P", log}, q{"Q", log}, r{"R", log}, s{"S", log};
    TransitionTable::Builder builder;

    // The descriptions of `source`'s transitions in priority order; empty when it has none.
    static std::vector<std::string> Names(const TransitionTable& table, IState* source) {
        std::span<ITransition* const> transitions;
        std::vector<std::string> names;
        if (!table.TryGetTransitions(source, transitions))
            return names;
        for (ITransition* t : transitions)
            names.push_back(dynamic_cast<Transition*>(t)->Description());
        return names;
    }
};

TEST_F(TransitionTableTest, FromAnyCoversEveryNamedStateButTheExcluded) {
    builder.From(&p).To("p>q", &q, nullptr);
    builder.From(&q).To("q>r", &r, nullptr);
    builder.FromAny(&q).To("any>p", &p, nullptr);
    builder.From(&s); // no transition: S is named nowhere that counts
    const auto table = builder.Build();

    EXPECT_EQ(Names(*table, &p), (std::vector<std::string>{"p>q", "any>p"}));
    EXPECT_EQ(Names(*table, &q), (std::vector<std::string>{"q>r"}));
    // R is the source of nothing, but being the target of q>r is enough for FromAny() to cover it.
    EXPECT_EQ(Names(*table, &r), (std::vector<std::string>{"any>p"})); // only a target elsewhere
    EXPECT_EQ(Names(*table, &s), std::vector<std::string>{});
}

TEST_F(TransitionTableTest, FromAnySeesStatesDeclaredAfterIt) {
    // Declared while the builder knows no states at all; P and Q still receive it, so the set is
    // worked out later than this call.
    builder.FromAny().ToPrevious("any<", nullptr);
    builder.From(&p).To("p>q", &q, nullptr);
    const auto table = builder.Build();

    EXPECT_EQ(Names(*table, &p), (std::vector<std::string>{"any<", "p>q"}));
    EXPECT_EQ(Names(*table, &q), (std::vector<std::string>{"any<"}));
}

TEST_F(TransitionTableTest, PriorityFollowsCollectionCreationThenDeclarationOrder) {
    builder.From(&p, &q).To("pq>r", &r, nullptr).ToPrevious("pq<", nullptr);
    builder.FromAny(&r).To("any>s", &s, nullptr);
    builder.From(&p, &p).To("p>s", &s, nullptr); // the duplicate source collapses
    const auto table = builder.Build();

    // P draws on all three groups: the first gives its two transitions in order of declaration,
    // then come FromAny() and the last group. Thus p>s stays behind any>s although its source is
    // named explicitly.
    EXPECT_EQ(Names(*table, &p), (std::vector<std::string>{"pq>r", "pq<", "any>s", "p>s"}));
    EXPECT_EQ(Names(*table, &q), (std::vector<std::string>{"pq>r", "pq<", "any>s"}));
    EXPECT_EQ(Names(*table, &r), std::vector<std::string>{});
    // S is only ever a target, once of the FromAny() group itself, and is covered all the same.
    EXPECT_EQ(Names(*table, &s), (std::vector<std::string>{"any>s"}));
}

TEST_F(TransitionTableTest, CollectionStatesAreEmptyUntilItHasATransition) {
    TransitionCollection& collection = builder.From(&p, &q);
    EXPECT_TRUE(collection.States().Empty());
    collection.To(&r, nullptr);
    const StateSet states = collection.States();
    // The set holds the target R as well as the two sources, which is how states that are only
    // targets become known.
    EXPECT_EQ(std::vector<IState*>(states.begin(), states.end()), (std::vector<IState*>{&p, &q, &r}));
}

TEST_F(TransitionTableTest, NullSourcesAreRejected) {
    EXPECT_THROW(builder.From(nullptr), ArgumentNullException);
    EXPECT_THROW(builder.From(&p, static_cast<IState*>(nullptr)), ArgumentNullException);
    EXPECT_THROW(TransitionCollection(nullptr, StateSet{}), ArgumentNullException);
}

} // namespace
