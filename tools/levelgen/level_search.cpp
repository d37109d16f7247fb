/*
 * Finds levels by hill climbing. SearchLevel runs one Searcher over several attempts; each Climb
 * grows a random Work in Start, then applies Mutate to copies and keeps a copy whose move count is
 * no lower. Work stores a rail once with a direction, which is easy to change, and ToDesign turns
 * it into the directed rails that FewestMoves hands to the solver. The attempts share one random
 * generator, so adding or reordering a draw changes what a seed yields from there on.
 */
#include "tools/levelgen/level_search.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>

#include "src/levels/level_solver.h"

namespace levelgen {
namespace {

using Cell = Design::Cell;

// An undirected grid edge with its direction: 0 a to b, 1 b to a, 2 both ways.
struct Edge {
    int a;
    int b;
    int kind;
};

// Edges, finishes and shapes refer to joints by index, so joints are only appended; the one
// AddJoint may pop has no rail yet. Finishes and shapes keep their pairs in opposite order.
struct Work {
    std::vector<Cell> joints;
    std::vector<Edge> edges;
    std::vector<std::pair<int, int>> finishes;  // joint, template
    std::vector<std::pair<int, int>> shapes;    // template, joint
};

// Diagonal cells count as neighbours. The same cell does not, which keeps AddEdge from joining a
// joint to itself.
bool Adjacent(const Cell& a, const Cell& b) {
    const int dc = std::abs(a.col - b.col);
    const int dr = std::abs(a.row - b.row);
    return (dc | dr) != 0 && dc <= 1 && dr <= 1;
}

int FindJoint(const Work& w, const Cell& c) {
    for (std::size_t i = 0; i < w.joints.size(); ++i) {
        if (w.joints[i] == c) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool HasEdge(const Work& w, int a, int b) {
    for (const Edge& e : w.edges) {
        if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) {
            return true;
        }
    }
    return false;
}

// A diagonal rail may not cross the other diagonal of its square.
bool Crosses(const Work& w, int a, int b) {
    const Cell& ca = w.joints[static_cast<std::size_t>(a)];
    const Cell& cb = w.joints[static_cast<std::size_t>(b)];
    if (ca.col == cb.col || ca.row == cb.row) {
        return false;
    }
    // For a at (0,0) and b at (1,1) the other diagonal runs between (0,1) and (1,0). This works
    // for neighbouring cells only, so callers make sure of that first.
    const int c1 = FindJoint(w, {ca.col, cb.row});
    const int c2 = FindJoint(w, {cb.col, ca.row});
    return c1 >= 0 && c2 >= 0 && HasEdge(w, c1, c2);
}

bool Used(const Work& w, int joint) {
    for (auto [j, t] : w.finishes) {
        if (j == joint) {
            return true;
        }
    }
    for (auto [t, j] : w.shapes) {
        if (j == joint) {
            return true;
        }
    }
    return false;
}

Design ToDesign(const Work& w) {
    Design d;
    d.joints = w.joints;
    // Kind 2 passes both tests and gives two rails, a to b and b to a; kind 1 gives only b to a.
    for (const Edge& e : w.edges) {
        if (e.kind != 1) {
            d.rails.push_back({e.a, e.b});
        }
        if (e.kind != 0) {
            d.rails.push_back({e.b, e.a});
        }
    }
    d.finishes = w.finishes;
    d.shapes = w.shapes;
    return d;
}

// Every joint reached from joint 0 when rails are taken both ways.
bool Connected(const Work& w) {
    // Needs at least one joint. A joint is marked when pushed, so it goes on the stack once even
    // where loops reach it twice.
    std::vector<bool> seen(w.joints.size(), false);
    std::vector<int> stack{0};
    seen[0] = true;
    while (!stack.empty()) {
        const int j = stack.back();
        stack.pop_back();
        for (const Edge& e : w.edges) {
            const int other = e.a == j ? e.b : (e.b == j ? e.a : -1);
            if (other >= 0 && !seen[static_cast<std::size_t>(other)]) {
                seen[static_cast<std::size_t>(other)] = true;
                stack.push_back(other);
            }
        }
    }
    return std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
}

class Searcher {
public:
    Searcher(const SearchGoal& goal, std::uint32_t seed) : goal_(goal), rng_(seed) {}

    // n must be at least 1. The standard fixes the output of mt19937 but not of the distributions,
    // so another standard library may turn the same seed into other levels.
    int Rand(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(rng_) < p; }
    int Kind() { return Chance(goal_.oneWayShare) ? Rand(2) : 2; }

    bool InGrid(const Cell& c) const {
        return c.col >= 0 && c.row >= 0 && c.col < goal_.columns && c.row < goal_.rows;
    }

    // A random neighbouring cell of joint j not yet used; false when there is none.
    bool FreeNeighbour(const Work& w, int j, Cell& out) {
        std::vector<Cell> free;
        const Cell& c = w.joints[static_cast<std::size_t>(j)];
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const Cell n{c.col + dc, c.row + dr};
                if ((dc | dr) != 0 && InGrid(n) && FindJoint(w, n) < 0) {
                    free.push_back(n);
                }
            }
        }
        if (free.empty()) {
            return false;
        }
        out = free[static_cast<std::size_t>(Rand(static_cast<int>(free.size())))];
        return true;
    }

    // Each joint arrives with a rail to an existing one, so the network stays connected without a
    // check. A false return leaves w as it was.
    bool AddJoint(Work& w) {
        if (static_cast<int>(w.joints.size()) >= goal_.maxJoints) {
            return false;
        }
        const int from = Rand(static_cast<int>(w.joints.size()));
        Cell cell;
        if (!FreeNeighbour(w, from, cell)) {
            return false;
        }
        // Crosses takes indices, so the cell must be in the list before the test and is taken out
        // again if the rail would cross.
        w.joints.push_back(cell);
        const int j = static_cast<int>(w.joints.size()) - 1;
        if (Crosses(w, from, j)) {
            w.joints.pop_back();
            return false;
        }
        w.edges.push_back({from, j, Kind()});
        return true;
    }

    bool AddEdge(Work& w) {
        const int a = Rand(static_cast<int>(w.joints.size()));
        const int b = Rand(static_cast<int>(w.joints.size()));
        if (!Adjacent(w.joints[static_cast<std::size_t>(a)],
                      w.joints[static_cast<std::size_t>(b)]) ||
            HasEdge(w, a, b) || Crosses(w, a, b)) {
            return false;
        }
        w.edges.push_back({a, b, Kind()});
        return true;
    }

    int FreeJoint(const Work& w) {
        std::vector<int> free;
        for (int j = 0; j < static_cast<int>(w.joints.size()); ++j) {
            if (!Used(w, j)) {
                free.push_back(j);
            }
        }
        return free.empty() ? -1
                            : free[static_cast<std::size_t>(Rand(static_cast<int>(free.size())))];
    }

    std::optional<Work> Start() {
        Work w;
        w.joints.push_back({Rand(goal_.columns), Rand(goal_.rows)});
        int pieces = 0;
        for (int n : goal_.shapesPerTemplate) {
            pieces += 2 * n;
        }
        // A shape needs a joint and so does its finish, with two joints to spare. For {1, 1} and
        // 12 joints, pieces is 4 and size is 10, 11 or 12.
        const int size = std::max(pieces + 2, goal_.maxJoints - Rand(3));
        // AddJoint fails when the picked joint has no free neighbour or the rail would cross, so
        // the cap on tries ends the loop if size cannot be reached.
        for (int tries = 0; static_cast<int>(w.joints.size()) < size && tries < 500; ++tries) {
            AddJoint(w);
        }
        for (int i = 0; i < size / 3; ++i) {
            AddEdge(w);
        }
        for (int t = 0; t < static_cast<int>(goal_.shapesPerTemplate.size()); ++t) {
            for (int k = 0; k < goal_.shapesPerTemplate[static_cast<std::size_t>(t)]; ++k) {
                const int f = FreeJoint(w);
                if (f < 0) {
                    return std::nullopt;
                }
                // Recorded before the shape draws its joint, so a shape does not start on its own
                // finish.
                w.finishes.push_back({f, t});
                const int s = FreeJoint(w);
                if (s < 0) {
                    return std::nullopt;
                }
                w.shapes.push_back({t, s});
            }
        }
        return w;
    }

    // Makes one random change, or returns false with w unchanged. The draws need nonempty lists,
    // so the goal must ask for at least one shape.
    bool Mutate(Work& w) {
        switch (Rand(6)) {
            case 0: {
                Edge& e = w.edges[static_cast<std::size_t>(Rand(static_cast<int>(w.edges.size())))];
                // Adding 1 or 2 modulo 3 gives a different direction each time: 2 becomes 0 or 1.
                e.kind = (e.kind + 1 + Rand(2)) % 3;
                return true;
            }
            case 1: {
                // With one rail fewer than joints the network is a tree, and dropping a rail would
                // split it.
                if (w.edges.size() <= w.joints.size() - 1) {
                    return false;
                }
                const int i = Rand(static_cast<int>(w.edges.size()));
                const Edge removed = w.edges[static_cast<std::size_t>(i)];
                w.edges.erase(w.edges.begin() + i);
                if (!Connected(w)) {
                    w.edges.insert(w.edges.begin() + i, removed);
                    return false;
                }
                return true;
            }
            case 2:
                // Caps the rails at one and a half per joint, rounded down: 18 for 12 joints, 16
                // for 11.
                return w.edges.size() < w.joints.size() * 3 / 2 && AddEdge(w);
            case 3: {
                const int j = FreeJoint(w);
                if (j < 0) {
                    return false;
                }
                w.shapes[static_cast<std::size_t>(Rand(static_cast<int>(w.shapes.size())))].second =
                    j;
                return true;
            }
            case 4: {
                const int j = FreeJoint(w);
                if (j < 0) {
                    return false;
                }
                w.finishes[static_cast<std::size_t>(Rand(static_cast<int>(w.finishes.size())))]
                    .first = j;
                return true;
            }
            default:
                return AddJoint(w);
        }
    }

    std::optional<Design> Climb() {
        std::optional<Work> start = Start();
        if (!start) {
            return std::nullopt;
        }
        Work best = *start;
        // An unsolvable start scores -1, below any real count. Until a single change makes it
        // solvable, each step tries again from that same network.
        int bestMoves = FewestMoves(ToDesign(best));
        for (int step = 0; step < 1500; ++step) {
            if (bestMoves >= goal_.minMoves && bestMoves <= goal_.maxMoves) {
                return ToDesign(best);
            }
            Work next = best;
            if (!Mutate(next)) {
                continue;
            }
            const int moves = FewestMoves(ToDesign(next));
            if (moves < 0 || moves > goal_.maxMoves) {
                continue;
            }
            // Equal counts are accepted too, so the search can drift across levels of the same
            // length instead of stalling on one.
            if (moves >= bestMoves) {
                best = std::move(next);
                bestMoves = moves;
            }
        }
        return std::nullopt;
    }

private:
    SearchGoal goal_;
    std::mt19937 rng_;
};

}  // namespace

int FewestMoves(const Design& design) {
    const Core::GameLevels::LevelGraph graph = ToGraph(design);
    Core::GameLevels::LevelSolver solver(graph, 400'000);
    const auto result = solver.Solve();
    return result.solvable ? static_cast<int>(result.moves.size()) : -1;
}

std::optional<Design> SearchLevel(const SearchGoal& goal, std::uint32_t seed, int attempts) {
    Searcher searcher(goal, seed);
    for (int i = 0; i < attempts; ++i) {
        if (auto design = searcher.Climb()) {
            return design;
        }
    }
    return std::nullopt;
}

}  // namespace levelgen
