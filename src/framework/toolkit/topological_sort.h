#pragma once

#include <queue>
#include <utility>

#include "framework/toolkit/collections.h"

namespace sb::DUvavaveza {

// Orders keys so that each comes after all its predecessors, or reports why they cannot be.
template <class T>
class TopologicalSort {
public:
    struct NodeInfo {
        int PredecessorCount = 0;
        std::vector<T> Successors;
        // One of its predecessors, while a cycle is being traced.
        T CycleKey{};
        bool ContainsCycleKey = false;
        bool CycleWasOutput = false;
    };

    // Adds a node. False for a null key.
    bool Edge(const T& nodeKey) {
        if (IsMissing(nodeKey)) return false;
        Nodes.try_emplace(nodeKey);
        return true;
    }

    // Adds both nodes, and the edge unless it would join a node to itself.
    bool Edge(const T& successor, const T& predecessor) {
        const bool hasSuccessor = Edge(successor);
        if (!Edge(predecessor) || !hasSuccessor || successor == predecessor) return false;
        std::vector<T>& successors = Nodes.at(predecessor).Successors;
        if (std::ranges::find(successors, successor) == successors.end()) {
            successors.push_back(successor);
            ++Nodes.at(successor).PredecessorCount;
        }
        return true;
    }

    void Clear() { Nodes.clear(); }

    // Uses the graph up. When it has a cycle the answer is false, and the queue holds CycleInfo's report.
    bool Sort(std::queue<T>& sortedQueue) {
        sortedQueue = {};
        std::queue<T> ready;
        for (const auto& [key, node] : Nodes) {
            if (node.PredecessorCount == 0) ready.push(key);
        }
        for (; !ready.empty(); ready.pop()) {
            const auto taken = Nodes.extract(ready.front());
            sortedQueue.push(taken.key());
            for (const T& successor : taken.mapped().Successors) {
                if (--Nodes.at(successor).PredecessorCount == 0) ready.push(successor);
            }
        }
        if (Nodes.empty()) return true;
        CycleInfo(sortedQueue);
        return false;
    }

    // Reports a chain of predecessors, back to front, up to where it closes on itself.
    void CycleInfo(std::queue<T>& cycleQueue) {
        cycleQueue = {};
        const T* key = LinkToPredecessors();
        if (!key) throw std::logic_error("TopologicalSort.CycleInfo: error: !cycleKeyFound");
        for (NodeInfo* node = &Nodes.at(*key); !node->CycleWasOutput; node = &Nodes.at(*key)) {
            if (!node->ContainsCycleKey) {
                throw std::logic_error("TopologicalSort.CycleInfo: error: nodeInfo.ContainsCycleKey");
            }
            cycleQueue.push(*key);
            node->CycleWasOutput = true;
            key = &node->CycleKey;
        }
    }

    std::unordered_map<T, NodeInfo> Nodes;

private:
    // Turns the edges round, one for each node. Returns the first node that has a successor.
    const T* LinkToPredecessors() {
        for (auto& [key, node] : Nodes) node.ContainsCycleKey = node.CycleWasOutput = false;
        const T* start = nullptr;
        for (auto& [key, node] : Nodes) {
            for (const T& successor : std::exchange(node.Successors, {})) {
                NodeInfo& next = Nodes.at(successor);
                if (std::exchange(next.ContainsCycleKey, true)) continue;
                next.CycleKey = key;
                if (!start) start = &key;
            }
        }
        return start;
    }
};

}  // namespace sb::DUvavaveza
