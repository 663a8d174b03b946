// The version 17 results blocks of the pile program's output, read line by
// line. A block is "[name]", pile-group sections one after the other, and the
// line "[END OF name]" at the latest place after a section where it may stand.
// Which sections follow one another does not depend on the block's name, so
// the walks from section to section are made once and shared by every block
// header that reaches them: a text of many headers and no closing line is read
// in one pass.
#include <unordered_map>

#include "hadrel/external/output_text.hpp"
#include "hadrel/external/zezevuzadudu/pile_output.hpp"

namespace hadrel::external::zezevuzadudu::pile_output {
namespace {

namespace text_io = hadrel::external::output_text;
using text_io::follows;
constexpr Text kClosePrefix = "[END OF ";

// Position after the leading white space and digits of `line`; npos unless
// both are there.
std::size_t past_indented_number(Text line) {
  std::size_t i = text_io::past_some_spaces(line, 0);
  if (i == Text::npos || !text_io::digit_at(line, i)) return Text::npos;
  while (text_io::digit_at(line, i)) ++i;
  return i;
}

bool is_count_line(Text line, Text label) {
  std::size_t i = past_indented_number(line);
  return i != Text::npos && line.substr(i) == label;
}

bool is_pile_line(Text line) { return past_indented_number(line) == line.size(); }

std::optional<Text> pile_group_number(Text line) {
  std::size_t i = text_io::past_some_spaces(line, 0);
  constexpr Text kLabel = "PILE GROUP ";
  if (i == Text::npos || !follows(line, i, kLabel)) return std::nullopt;
  Text digits = line.substr(i + kLabel.size());
  if (digits.empty()) return std::nullopt;
  if (digits.find_first_not_of("0123456789") != Text::npos) return std::nullopt;
  return digits;
}

// The lines of a text, with where each run of filled lines and of pile lines ends.
class Lines {
 public:
  explicit Lines(Text text) : text_(text) {
    for (std::size_t at = 0; at < text.size();) {
      text_io::Line line = text_io::line_at(text, at);
      spans_.push_back(line);
      at = line.next;
    }
    filled_end_.resize(spans_.size() + 1, spans_.size());
    piles_end_.resize(spans_.size() + 1, spans_.size());
    for (std::size_t i = spans_.size(); i-- > 0;) {
      filled_end_[i] = filled(i) ? filled_end_[i + 1] : i;
      piles_end_[i] = filled(i) && is_pile_line((*this)[i]) ? piles_end_[i + 1] : i;
    }
  }

  Text operator[](std::size_t i) const { return text_.substr(spans_[i].begin, spans_[i].end - spans_[i].begin); }
  std::size_t size() const { return spans_.size(); }
  bool has_break(std::size_t i) const { return spans_[i].next > spans_[i].end; }
  bool filled(std::size_t i) const { return i < size() && has_break(i) && spans_[i].end > spans_[i].begin; }
  bool empty(std::size_t i) const { return i < size() && has_break(i) && spans_[i].end == spans_[i].begin; }
  // The first line from `i` on that is not filled, and that is no filled pile line.
  std::size_t filled_end(std::size_t i) const { return i < size() ? filled_end_[i] : i; }
  std::size_t piles_end(std::size_t i) const { return i < size() ? piles_end_[i] : i; }

 private:
  Text text_;
  std::vector<text_io::Line> spans_;
  std::vector<std::size_t> filled_end_;
  std::vector<std::size_t> piles_end_;
};

// Where the pile-group section that starts at a line lies.
struct Step {
  std::size_t group;                 // the "PILE GROUP" line
  std::size_t piles_end;             // the "Number of data rows" line
  std::size_t next;                  // the line after the section's empty line
  std::optional<std::size_t> extra;  // a line followed by an empty line, which the section takes
  // Where the next section may start.
  std::size_t after() const { return extra ? *extra + 2 : next; }
};

std::optional<Step> step_at(const Lines& lines, std::size_t i) {
  Step step;
  if (lines.filled(i) && lines.filled(i + 1) && lines.filled(i + 2) && pile_group_number(lines[i + 2]))
    step.group = i + 2;  // after a CPT-name line
  else if (lines.filled(i) && lines.filled(i + 1) && pile_group_number(lines[i + 1]))
    step.group = i + 1;
  else
    return std::nullopt;
  std::size_t j = step.group + 1;
  if (!lines.filled(j) || !is_count_line(lines[j], " : Number of piles in group")) return std::nullopt;
  step.piles_end = lines.piles_end(j + 1);
  if (!lines.filled(step.piles_end) || !is_count_line(lines[step.piles_end], " : Number of data rows"))
    return std::nullopt;
  std::size_t columns = step.piles_end + 1;
  if (!lines.filled(columns)) return std::nullopt;
  std::size_t rows_end = lines.filled_end(columns + 1);
  if (rows_end == columns + 1 || !lines.empty(rows_end)) return std::nullopt;
  step.next = rows_end + 1;
  if (lines.filled(step.next) && lines.empty(step.next + 1)) step.extra = step.next;
  return step;
}

Section section_at(const Lines& lines, std::size_t i, const Step& step) {
  Section section;
  if (step.group == i + 2) section.cpt_name = lines[i];
  section.pile_type = lines[step.group - 1];
  section.pile_group = *pile_group_number(lines[step.group]);
  for (std::size_t j = step.group + 2; j < step.piles_end; ++j) section.piles.push_back(lines[j]);
  section.columns = lines[step.piles_end + 1];
  for (std::size_t r = step.piles_end + 2; r + 1 < step.next; ++r) section.rows.push_back(lines[r]);
  return section;
}

bool is_block_header(const Lines& lines, std::size_t i) {
  Text line = lines[i];
  return lines.has_break(i) && line.size() >= 3 && line.front() == '[' && line.back() == ']';
}

// The names of the block headers, each kept as "name]", so that one walk
// along a line "[END OF ...]" meets every name whose block it closes.
class BlockNames {
 public:
  explicit BlockNames(const Lines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!is_block_header(lines, i)) continue;
      auto [name, added] = headers_.try_emplace(lines[i], text_io::ByteTrie::kRoot);
      if (added)
        for (char c : lines[i].substr(1)) name->second = names_.grow(name->second, c);
    }
  }

  // The node of the header's name.
  std::uint32_t of_header(Text header) const { return headers_.at(header); }

  // Calls `closes(name)` for each name whose block the line closes.
  template <class Closes>
  void closed_by(Text line, Closes closes) const {
    if (!follows(line, 0, kClosePrefix)) return;
    std::uint32_t node = text_io::ByteTrie::kRoot;
    for (std::size_t i = kClosePrefix.size(); i < line.size(); ++i) {
      node = names_.next(node, line[i]);
      if (node == text_io::ByteTrie::kNone) return;
      if (line[i] == ']') closes(node);
    }
  }

 private:
  text_io::ByteTrie names_;
  std::unordered_map<Text, std::uint32_t> headers_;  // each header line, with the node of its name
};

// The walks from section to section. Each line that a walk passes is a node,
// walked once: a walk that reaches a node an earlier walk passed goes on as
// that one did. The nodes of one walk make a segment, which keeps, by name,
// the places where a block of that name may close: a node after the walk's
// first section, or the extra line of a section.
class Walks {
 public:
  struct Close {
    std::size_t line;
    std::size_t sections;  // how many sections stand before it
  };

  Walks(const Lines& lines, const BlockNames& names)
      : lines_(lines), names_(names), node_at_(lines.size() + 1, kNoNode) {}

  // Where a walk from line `start` closes the block `name` last.
  std::optional<Close> last_close(std::size_t start, std::uint32_t name) {
    // Most lines start no section: no walk needs to remember them.
    if (node_at_[start] == kNoNode && !step_at(lines_, start)) return std::nullopt;
    std::uint32_t from = node_of(start);
    // The segments that the walk passes, each with the first place it passes there;
    // the start itself closes nothing, since no section stands before it.
    std::vector<std::pair<std::uint32_t, std::size_t>> passed{{nodes_[from].segment, 2 * nodes_[from].index + 1}};
    for (std::uint32_t join = segments_[nodes_[from].segment].joins; join != kNoNode;
         join = segments_[nodes_[join].segment].joins)
      passed.emplace_back(nodes_[join].segment, 2 * nodes_[join].index);
    for (auto it = passed.rbegin(); it != passed.rend(); ++it) {
      const Segment& segment = segments_[it->first];
      auto found = segment.closes.find(name);
      if (found == segment.closes.end() || found->second.back().place < it->second) continue;
      const Place& last = found->second.back();
      std::size_t rank = nodes_[segment.nodes[last.place / 2]].rank - last.place % 2;
      return Close{last.line, nodes_[from].rank - rank};
    }
    return std::nullopt;
  }

 private:
  static constexpr std::uint32_t kNoNode = UINT32_MAX;

  struct Node {
    std::uint32_t segment;
    std::uint32_t index;  // within the segment
    std::size_t rank;     // sections from here to where the walk ends
  };
  // A place where a block may close: 2k is the line of node k of the segment,
  // 2k + 1 the extra line of that node's section.
  struct Place {
    std::size_t place;
    std::size_t line;
  };
  struct Segment {
    std::vector<std::uint32_t> nodes;
    std::unordered_map<std::uint32_t, std::vector<Place>> closes;  // by name, in walk order
    std::uint32_t joins = kNoNode;                                 // the node of an earlier walk it goes on to
  };

  std::uint32_t node_of(std::size_t start) {
    if (node_at_[start] != kNoNode) return node_at_[start];
    auto segment_id = static_cast<std::uint32_t>(segments_.size());
    segments_.emplace_back();
    std::vector<std::uint32_t> walked;
    for (std::size_t line = start;;) {
      auto id = static_cast<std::uint32_t>(nodes_.size());
      auto index = static_cast<std::uint32_t>(walked.size());
      nodes_.push_back({segment_id, index, 0});
      node_at_[line] = id;
      walked.push_back(id);
      note_closes(segment_id, 2 * index, line);
      std::optional<Step> step = step_at(lines_, line);
      if (!step) break;
      if (step->extra) note_closes(segment_id, 2 * index + 1, *step->extra);
      line = step->after();
      if (node_at_[line] != kNoNode) {
        segments_[segment_id].joins = node_at_[line];
        break;
      }
    }
    std::uint32_t joins = segments_[segment_id].joins;
    std::size_t rank = joins == kNoNode ? 0 : nodes_[joins].rank + 1;
    for (auto it = walked.rbegin(); it != walked.rend(); ++it) nodes_[*it].rank = rank++;
    segments_[segment_id].nodes = std::move(walked);
    return node_at_[start];
  }

  void note_closes(std::uint32_t segment, std::size_t place, std::size_t line) {
    if (line >= lines_.size()) return;
    names_.closed_by(lines_[line],
                     [&](std::uint32_t name) { segments_[segment].closes[name].push_back({place, line}); });
  }

  const Lines& lines_;
  const BlockNames& names_;
  std::vector<std::uint32_t> node_at_;  // by line
  std::vector<Node> nodes_;
  std::vector<Segment> segments_;
};

ResultsBlock read_block(const Lines& lines, std::size_t header, std::size_t sections) {
  Text line = lines[header];
  ResultsBlock block{line.substr(1, line.size() - 2), {}};
  for (std::size_t at = header + 1; block.sections.size() < sections;) {
    Step step = *step_at(lines, at);
    block.sections.push_back(section_at(lines, at, step));
    at = step.after();
  }
  return block;
}

}  // namespace

std::vector<ResultsBlock> results_blocks(Text text) {
  Lines lines(text);
  BlockNames names(lines);
  Walks walks(lines, names);
  std::vector<ResultsBlock> blocks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_block_header(lines, i)) continue;
    if (auto close = walks.last_close(i + 1, names.of_header(lines[i]))) {
      blocks.push_back(read_block(lines, i, close->sections));
      i = close->line;
    }
  }
  return blocks;
}

}  // namespace hadrel::external::zezevuzadudu::pile_output
