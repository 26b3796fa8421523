/*
 * Pins down the edge cases of the toolkit's containers and of its graph sort: order, duplicates,
 * misses and refusals. Each test builds its own small container and shares nothing with the
 * others. Handlers and nodes are single characters, so an order of events can be compared as a
 * short string.
 */
#include <gmock/gmock.h>

#include "framework/toolkit/event_dispatcher.h"
#include "framework/toolkit/topological_sort.h"

namespace sb::DUvavaveza {
namespace {

using testing::ElementsAre;

TEST(EventDispatcher, RunsHandlersByPriorityUntilOneBlocks) {
    using Handler = EventHandler<char>;
    EventDispatcher<int, char> events;
    std::string ran;
    // Makes a handler that logs its name and blocks just the event that equals that name.
    const auto blockingOn = [&](char name) {
        return std::make_shared<Handler>([&ran, name](char event) {
            ran += name;
            return event == name ? EventResponse::Block : EventResponse::PassThrough;
        });
    };
    events.AddEventHandler(1, blockingOn('b'));
    events.AddEventHandler(1, blockingOn('c'));
    // Added last, yet priority 0 puts it ahead of the two added without a priority.
    events.AddEventHandler(1, 0, std::make_shared<Handler>([&] {
                               ran += 'a';
                               events.AddEventHandler(1, 2, blockingOn('d'));
                               return EventResponse::Block;
                           }));

    EXPECT_EQ(events.Dispatch(1, '-'), EventResponse::PassThrough);
    EXPECT_EQ(std::exchange(ran, ""), "abc") << "one without a parameter cannot block; one added meanwhile waits";
    // 'a' runs, 'b' blocks, and 'c' is not reached.
    EXPECT_EQ(events.Dispatch(1, 'b'), EventResponse::Block);
    EXPECT_EQ(ran, "ab");
    EXPECT_EQ(events.Dispatch(2, 'b'), EventResponse::PassThrough);
    // Dispatching to an unknown ID must not create an entry for it.
    EXPECT_FALSE(events.Contains(2));
    EXPECT_EQ(std::ranges::distance(events.IDs()), 1);
}

TEST(OrderedList, KeepsItsOrderAndSaysWhereAKeyWouldGo) {
    struct Item : OrderedListItem<int> {};
    using Items = OrderedList<int, Item>;
    Items::List list;
    for (const int key : {30, 10, 20}) EXPECT_TRUE(Items::AddIfNotExisting(list, key, {}));
    EXPECT_FALSE(Items::AddIfNotExisting(list, 20, {}));
    EXPECT_EQ(Items::FindItemIndex(list, 30), 2);
    // A miss gives the complement of the index where the key would go: 15 belongs at 1, between 10
    // and 20, so the result is ~1, or -2. Being negative, it cannot be confused with a hit, even
    // at index 0.
    EXPECT_EQ(Items::FindItemIndex(list, 15), ~1);
    EXPECT_EQ(Items::FindItemIndex(list, 99), ~3);
    Item* found = nullptr;
    EXPECT_TRUE(Items::TryGetValue(list, 10, found));
    EXPECT_EQ(found, &list.front());
}

TEST(ReadOnlyDictionary, RefusesWritesOnceLocked) {
    ReadOnlyDictionary<int, int> dictionary(std::map<int, int>{{1, 10}});
    dictionary.Set(1, 11);
    // Add refuses a key that exists, locked or not, where Set overwrites it.
    EXPECT_THROW(dictionary.Add(1, 12), std::invalid_argument);
    dictionary.Lock();
    EXPECT_THROW(dictionary.Add(2, 20), AccessViolation);
    EXPECT_THROW(dictionary.Set(1, 13), AccessViolation);
    EXPECT_EQ(dictionary[1], 11);
    EXPECT_EQ(dictionary.size(), 1u);
    // The lock is not copied: a copy of a locked dictionary takes new keys.
    EXPECT_NO_THROW(ReadOnlyDictionary(dictionary).Add(2, 20));
}

TEST(ReverseLookUp, FindsKeysInOrderButNeverByAMissingValue) {
    using namespace IDictionaryExtensions;
    const std::map<int, std::optional<char>> letters{{1, 'a'}, {2, 'b'}, {3, std::nullopt}, {4, 'b'}};
    std::vector<int> keys;
    int key = -1;
    EXPECT_TRUE(TryGetKeysByValue(&letters, 'b', keys));
    EXPECT_THAT(keys, ElementsAre(2, 4));
    EXPECT_TRUE(TryGetKeyByValue(&letters, 'b', key));
    EXPECT_EQ(key, 2);
    EXPECT_FALSE(TryGetKeyByValue(&letters, std::nullopt, key));
    // A miss resets the key to 0 instead of leaving the 2 found before.
    EXPECT_EQ(key, 0);
    EXPECT_THROW(TryGetKeyByValue(decltype(&letters){}, 'a', key), std::invalid_argument);
}

// Takes the queue by value, so the caller's queue keeps its contents.
std::string Drain(std::queue<char> queue) {
    std::string text;
    for (; !queue.empty(); queue.pop()) text += queue.front();
    return text;
}

TEST(TopologicalSort, PutsEachNodeAfterItsPredecessors) {
    TopologicalSort<char> graph;
    // "ba" puts b after a. The repeated "dc" is accepted but not counted again, so d has two
    // predecessors, b and c.
    for (const auto* edge : {"ba", "ca", "db", "dc", "dc"}) EXPECT_TRUE(graph.Edge(edge[0], edge[1]));
    EXPECT_FALSE(graph.Edge('a', 'a'));
    EXPECT_EQ(graph.Nodes.at('d').PredecessorCount, 2);
    std::queue<char> sorted;
    EXPECT_TRUE(graph.Sort(sorted));
    EXPECT_EQ(Drain(sorted), "abcd");
    EXPECT_THROW(graph.CycleInfo(sorted), std::logic_error);
    EXPECT_FALSE(TopologicalSort<const char*>().Edge(nullptr));
}

TEST(TopologicalSort, ReportsACycleBackToFront) {
    TopologicalSort<char> graph;
    for (const auto* edge : {"ba", "cb", "ac"}) graph.Edge(edge[0], edge[1]);
    graph.Edge('x');
    std::queue<char> report;
    EXPECT_FALSE(graph.Sort(report));
    // The cycle may be entered at any node, but each one is followed by its predecessor, which
    // leaves these three rotations.
    EXPECT_THAT(Drain(report), testing::AnyOf("cba", "bac", "acb"));
    // Sort takes out the nodes it can place, even when it then fails on a cycle.
    EXPECT_FALSE(graph.Nodes.contains('x'));
}

}  // namespace
}  // namespace sb::DUvavaveza
