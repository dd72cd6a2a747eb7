// A sequence addressed by position whose reads, inserts and erases at any
// position cost O(log n) (expected): a treap ordered by position, each node
// counting the elements below it. The in-memory tables keep their records
// in one, so that a sorted insert among many records moves none of them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

template <typename T>
class TIndexedSequence {
public:
    int size() const { return root_ < 0 ? 0 : nodes_[std::size_t(root_)].count; }
    bool empty() const { return root_ < 0; }

    // position in [0, size()).
    T& operator[](int position) { return nodes_[std::size_t(NodeAt(position))].value; }
    const T& operator[](int position) const { return nodes_[std::size_t(NodeAt(position))].value; }

    // position in [0, size()]: the element then stands at position.
    void insert(int position, T value)
    {
        const int node = NewNode(std::move(value));
        auto [before, after] = Split(root_, position);
        root_ = Merge(Merge(before, node), after);
    }

    void push_back(T value) { root_ = Merge(root_, NewNode(std::move(value))); }

    // position in [0, size()).
    void erase(int position)
    {
        auto [before, rest] = Split(root_, position);
        auto [node, after] = Split(rest, 1);
        FreeNode(node);
        root_ = Merge(before, after);
    }

    void clear()
    {
        nodes_.clear();
        free_.clear();
        root_ = -1;
    }

    // The first position whose element is not before(element); the elements
    // must be partitioned by it (all that are before first).
    template <typename Before>
    int PartitionPoint(Before before) const
    {
        int position = 0;
        for (int node = root_; node >= 0;) {
            const Node& at = nodes_[std::size_t(node)];
            if (before(at.value)) {
                position += Count(at.left) + 1;
                node = at.right;
            } else {
                node = at.left;
            }
        }
        return position;
    }

    // Visits the elements in order.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        std::vector<int> path;
        for (int node = root_; node >= 0 || !path.empty();) {
            for (; node >= 0; node = nodes_[std::size_t(node)].left)
                path.push_back(node);
            node = path.back();
            path.pop_back();
            visit(nodes_[std::size_t(node)].value);
            node = nodes_[std::size_t(node)].right;
        }
    }

private:
    struct Node {
        T value;
        int left = -1;
        int right = -1;
        int count = 1;
        std::uint32_t priority = 0;
    };

    int Count(int node) const { return node < 0 ? 0 : nodes_[std::size_t(node)].count; }

    void Recount(int node)
    {
        Node& at = nodes_[std::size_t(node)];
        at.count = Count(at.left) + Count(at.right) + 1;
    }

    int NodeAt(int position) const
    {
        int node = root_;
        for (;;) {
            const Node& at = nodes_[std::size_t(node)];
            const int left = Count(at.left);
            if (position < left) {
                node = at.left;
            } else if (position == left) {
                return node;
            } else {
                position -= left + 1;
                node = at.right;
            }
        }
    }

    // The first count elements of tree, and the rest.
    std::pair<int, int> Split(int tree, int count)
    {
        if (tree < 0)
            return {-1, -1};
        Node& at = nodes_[std::size_t(tree)];
        const int left = Count(at.left);
        if (count <= left) {
            auto [before, after] = Split(at.left, count);
            nodes_[std::size_t(tree)].left = after;
            Recount(tree);
            return {before, tree};
        }
        auto [before, after] = Split(at.right, count - left - 1);
        nodes_[std::size_t(tree)].right = before;
        Recount(tree);
        return {tree, after};
    }

    // All of first, then all of second.
    int Merge(int first, int second)
    {
        if (first < 0)
            return second;
        if (second < 0)
            return first;
        if (nodes_[std::size_t(first)].priority >= nodes_[std::size_t(second)].priority) {
            const int right = Merge(nodes_[std::size_t(first)].right, second);
            nodes_[std::size_t(first)].right = right;
            Recount(first);
            return first;
        }
        const int left = Merge(first, nodes_[std::size_t(second)].left);
        nodes_[std::size_t(second)].left = left;
        Recount(second);
        return second;
    }

    int NewNode(T value)
    {
        // xorshift: a fixed sequence, so the shape of a table is repeatable.
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        Node node{std::move(value), -1, -1, 1, seed_};
        if (free_.empty()) {
            nodes_.push_back(std::move(node));
            return int(nodes_.size()) - 1;
        }
        const int slot = free_.back();
        free_.pop_back();
        nodes_[std::size_t(slot)] = std::move(node);
        return slot;
    }

    void FreeNode(int node)
    {
        nodes_[std::size_t(node)].value = T();
        free_.push_back(node);
    }

    std::vector<Node> nodes_;
    std::vector<int> free_;
    int root_ = -1;
    std::uint32_t seed_ = 2463534242u;
};
