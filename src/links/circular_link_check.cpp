/*
 * Looks for circular links across tapes. BuildLinkEdges turns the merged link picture into
 * parent-to-child edges: each source to the destinations sharing its link number, each destination
 * to the next total source of its series with totals chained onward, and each destination to the
 * group and grand totals covering it. FindCircularChain runs an iterative depth-first search over
 * those edges. It returns the first cycle it meets as line references joined by " to ", or nothing
 * when there is none.
 */
#include "links/circular_link_check.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <unordered_map>

namespace tally {
namespace {

// A zero kind never counts as a total, whatever kTotalLineKinds holds.
bool IsTotalLineKind(char kind) { return kind != '\0' && kTotalLineKinds.find(kind) != std::string_view::npos; }
bool IsRangeTotalKind(char kind) { return kind == 'g' || kind == 'G'; }

// The picture is read through orders of indices, so its entries are never copied or moved.
using TOrder = std::vector<std::size_t>;

// The edge item lists the child before the parent, the reverse of the parameter order.
void AddEdge(std::vector<TLinkParentChildListItem>& edges, const TMergedLinkInfoListItem& parent,
             const TMergedLinkInfoListItem& child, TLinkEdgeKind kind) {
    edges.push_back({child.TapeId, child.Line, parent.TapeId, parent.Line, kind});
}

// Sorts indices rather than entries; the stable sort keeps picture order among entries the
// comparison ties.
TOrder Ordered(const TMergedLinkInfoList& picture, bool (*before)(const TMergedLinkInfoListItem&,
                                                                  const TMergedLinkInfoListItem&)) {
    TOrder order(picture.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return before(picture[a], picture[b]); });
    return order;
}

// Source -> each destination of its number.
void AddSourceEdges(const TMergedLinkInfoList& picture, std::vector<TLinkParentChildListItem>& edges) {
    // A destination gets an edge only when the last source before it in this order has its link
    // number; a destination with no such source gets none.
    const TOrder order = Ordered(picture, ByLinkNumber);
    const TMergedLinkInfoListItem* source = nullptr;
    for (const std::size_t i : order) {
        const TMergedLinkInfoListItem& entry = picture[i];
        if (entry.IsSource()) {
            source = &entry;
        } else if (entry.IsDestination() && source != nullptr && source->LinkNumber == entry.LinkNumber) {
            AddEdge(edges, *source, entry, TLinkEdgeKind::SourceToDestination);
        }
    }
}

bool SameSeries(const TMergedLinkInfoListItem& a, const TMergedLinkInfoListItem& b) {
    return a.TapeId == b.TapeId && a.SeriesStart == b.SeriesStart;
}

// Destination -> the next total line of its series that is a link source, and each such total
// -> the next one: a later total holds every earlier line, so each destination reaches every
// later total source through one edge of its own. `order` sorts the picture by tape, series
// and line.
void AddSeriesTotalEdges(const TMergedLinkInfoList& picture, const TOrder& order,
                         std::vector<TLinkParentChildListItem>& edges) {
    // Walking each series from its end, the nearest total source below the line.
    const TMergedLinkInfoListItem* nextTotal = nullptr;
    for (std::size_t i = order.size(); i-- > 0;) {
        const TMergedLinkInfoListItem& entry = picture[order[i]];
        // The nearest total is forgotten at each series boundary, so edges never cross series or
        // tapes.
        if (i + 1 == order.size() || !SameSeries(entry, picture[order[i + 1]])) nextTotal = nullptr;
        const bool totalSource = entry.IsSource() && IsTotalLineKind(entry.Kind());
        if ((entry.IsDestination() || totalSource) && nextTotal != nullptr) {
            AddEdge(edges, entry, *nextTotal,
                    totalSource ? TLinkEdgeKind::TotalToLaterTotal : TLinkEdgeKind::DestinationToSeriesTotal);
        }
        // Set after the edge is added, so a total source links to the next one below it, never to
        // itself.
        if (totalSource) nextTotal = &entry;
    }
}

// Destination -> the group and grand total lines covering it. `order` sorts the picture by
// tape, series and line.
void AddRangeTotalEdges(const TMergedLinkInfoList& picture, const TOrder& order,
                        std::vector<TLinkParentChildListItem>& edges) {
    // Holds positions in `order`, not indices into the picture, so q and d can be compared.
    std::vector<std::size_t> rangeTotals;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (IsRangeTotalKind(picture[order[i]].Kind())) rangeTotals.push_back(i);
    }
    if (rangeTotals.empty()) return;
    for (std::size_t d = 0; d < order.size(); ++d) {
        const TMergedLinkInfoListItem& dest = picture[order[d]];
        // Only destinations in an ordinary series are checked against range totals.
        if (!dest.IsDestination() || !dest.InOrdinarySeries) continue;
        for (const std::size_t q : rangeTotals) {
            const TMergedLinkInfoListItem& total = picture[order[q]];
            if (total.TapeId != dest.TapeId) continue;
            bool covers = false;
            // A destination without its own line is covered by a later range total of its tape
            // whose range starts at or before it. Otherwise only grand totals and "gro" group
            // totals count, and its own line must lie from the range start up to, not including,
            // the total's series start.
            if (dest.OwnLine == -1) {
                covers = q > d && total.RangeStart <= dest.Line;
            } else {
                const bool groupOrGrand = total.Kind() == 'G' || (total.Kind() == 'g' && total.SeriesKind == "gro");
                covers = groupOrGrand && total.RangeStart <= dest.OwnLine && dest.OwnLine < total.SeriesStart;
            }
            if (covers) AddEdge(edges, dest, total, TLinkEdgeKind::DestinationToRangeTotal);
        }
    }
}

// The tape byte sits above bit 32 and the line's 32 bits below it, so a negative line still gives
// a distinct key.
std::uint64_t NodeKey(char tape, int line) {
    return (static_cast<std::uint64_t>(static_cast<unsigned char>(tape)) << 32) | static_cast<std::uint32_t>(line);
}

}  // namespace

std::vector<TLinkParentChildListItem> BuildLinkEdges(const TMergedLinkInfoList& picture) {
    std::vector<TLinkParentChildListItem> edges;
    AddSourceEdges(picture, edges);
    const TOrder bySeries = Ordered(picture, ByTapeSeriesAndLine);
    AddSeriesTotalEdges(picture, bySeries, edges);
    AddRangeTotalEdges(picture, bySeries, edges);
    return edges;
}

std::optional<std::string> FindCircularChain(std::vector<TLinkParentChildListItem> edges) {
    // Sorting by parent makes each parent's edges one contiguous run.
    std::stable_sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) {
        return std::tie(a.ParentTape, a.ParentLine) < std::tie(b.ParentTape, b.ParentLine);
    });
    // Number the lines; a parent's edges are the run [firstEdge, firstEdge of the next parent).
    std::unordered_map<std::uint64_t, int> ids;
    std::vector<std::pair<char, int>> nodes;
    auto idOf = [&](char tape, int line) {
        const auto [it, added] = ids.try_emplace(NodeKey(tape, line), static_cast<int>(nodes.size()));
        if (added) nodes.emplace_back(tape, line);
        return it->second;
    };
    std::vector<int> parentOf(edges.size());
    std::vector<int> childOf(edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e) {
        parentOf[e] = idOf(edges[e].ParentTape, edges[e].ParentLine);
        childOf[e] = idOf(edges[e].ChildTape, edges[e].ChildLine);
    }
    constexpr std::size_t kNoEdge = static_cast<std::size_t>(-1);
    std::vector<std::size_t> firstEdge(nodes.size(), kNoEdge);
    // Walking backwards leaves each parent's first edge at the lowest index of its run; nodes that
    // are never a parent keep kNoEdge.
    for (std::size_t e = edges.size(); e-- > 0;) firstEdge[static_cast<std::size_t>(parentOf[e])] = e;

    enum : std::uint8_t { kWhite, kGrey, kBlack };
    std::vector<std::uint8_t> colour(nodes.size(), kWhite);
    std::vector<int> pathIndex(nodes.size(), -1);
    struct Step {
        int Node;
        std::size_t NextEdge;
    };
    std::vector<Step> path;
    auto enter = [&](int node) {
        colour[static_cast<std::size_t>(node)] = kGrey;
        pathIndex[static_cast<std::size_t>(node)] = static_cast<int>(path.size());
        path.push_back({node, firstEdge[static_cast<std::size_t>(node)]});
    };
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (e > 0 && parentOf[e] == parentOf[e - 1]) continue;  // one start per distinct parent
        if (colour[static_cast<std::size_t>(parentOf[e])] != kWhite) continue;
        enter(parentOf[e]);
        while (!path.empty()) {
            Step& top = path.back();
            // A run ends when the next edge belongs to another parent or the edge list ends; the
            // node is then finished.
            const bool hasEdge = top.NextEdge != kNoEdge && top.NextEdge < edges.size() &&
                                 parentOf[top.NextEdge] == top.Node;
            if (!hasEdge) {
                colour[static_cast<std::size_t>(top.Node)] = kBlack;
                path.pop_back();
                continue;
            }
            const int child = childOf[top.NextEdge++];
            const std::uint8_t childColour = colour[static_cast<std::size_t>(child)];
            // A grey child is on the current path, so the cycle is the path from the child's place
            // to the top, closed by the child: with path A, B, C and C to A the chain reads A to B
            // to C to A.
            if (childColour == kGrey) {
                std::string chain;
                for (std::size_t i = static_cast<std::size_t>(pathIndex[static_cast<std::size_t>(child)]);
                     i < path.size(); ++i) {
                    const auto& [tape, line] = nodes[static_cast<std::size_t>(path[i].Node)];
                    chain += LineReference(tape, line) + " to ";
                }
                const auto& [tape, line] = nodes[static_cast<std::size_t>(child)];
                return chain + LineReference(tape, line);
            }
            // Black children are skipped: their search is finished and found no cycle through
            // them.
            if (childColour == kWhite) enter(child);
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckCircularLinks(const TMergedLinkInfoList& picture) {
    return FindCircularChain(BuildLinkEdges(picture));
}

}  // namespace tally
