#include "hadrel/external/zezevuzadudu/pile_output.hpp"

#include <algorithm>
#include <unordered_map>

#include "hadrel/external/output_text.hpp"

namespace hadrel::external::zezevuzadudu::pile_output {
namespace {

namespace text_io = hadrel::external::output_text;
using text_io::follows;
using text_io::past_break;
constexpr std::size_t npos = Text::npos;

// Accepts every place.
struct Anywhere {
  bool operator()(std::size_t) const { return true; }
};

// Accepts a place at the start of a line that a line break ends before it.
struct AtLineStart {
  Text text;
  bool operator()(std::size_t at) const { return text_io::after_break(text, at); }
};

// The value of a line "(.*)" that ends in a break followed by `marker`: the
// longest such value, without the CR of a CR LF break. The value runs to the
// last such break before the first line feed; each value is asked for from a
// later place than the one before, so the line feeds and the markers are
// each found once.
class ValueBefore {
 public:
  ValueBefore(Text text, Text marker)
      : text_(text), line_feeds_(text, "\n", Anywhere{}), markers_(text, marker, AtLineStart{text}) {
    next_ = markers_.first_from(0);
  }

  std::optional<Text> at(std::size_t from) {
    std::size_t line_end = line_feeds_.first_from(from);
    std::size_t limit = line_end == npos ? text_.size() : line_end + 1;
    if (limit < limit_) {
      last_ = npos;
      next_ = markers_.first_from(0);
    }
    limit_ = limit;
    // Every marker up to the limit is passed, the last one kept.
    for (; next_ != npos && next_ <= limit; next_ = markers_.first_from(next_ + 1)) last_ = next_;
    if (last_ == npos || last_ <= from) return std::nullopt;
    std::size_t end = last_ - 1;
    if (text_[end] == '\n' && end > from && text_[end - 1] == '\r') --end;
    return text_.substr(from, end - from);
  }

 private:
  Text text_;
  text_io::MarkerSearch<Anywhere> line_feeds_;
  text_io::MarkerSearch<AtLineStart> markers_;
  std::size_t limit_ = 0;
  std::size_t last_ = npos;
  std::size_t next_ = npos;
};

// "<spaces><digit><label>( = )?<break>": the digit and the position after the break.
std::optional<std::pair<Text, std::size_t>> calculation_type_line(Text text, std::size_t at, Text label) {
  std::size_t i = text_io::past_some_spaces(text, at);
  if (i == npos || !text_io::digit_at(text, i) || !follows(text, i + 1, label)) return std::nullopt;
  Text digit = text.substr(i, 1);
  std::size_t after = i + 1 + label.size();
  std::size_t next = follows(text, after, " = ") ? past_break(text, after + 3) : npos;
  if (next == npos) next = past_break(text, after);
  if (next == npos) return std::nullopt;
  return std::make_pair(digit, next);
}

// Position after the line `literal` at `at`, which must end in a break; npos otherwise.
std::size_t past_line(Text text, std::size_t at, Text literal) {
  return follows(text, at, literal) ? past_break(text, at + literal.size()) : npos;
}

// The break before the first line-starting `close` after the content that
// begins at `from`, for contents whose starts grow (text_io::MarkerSearch).
template <class Accepts>
std::size_t break_before(text_io::MarkerSearch<Accepts>& closes, Text text, std::size_t from) {
  std::size_t close = closes.first_from(from + 1);
  return close == npos ? npos : text_io::break_start(text, from, close);
}

// ---- Version 19 tables ---------------------------------------------------------------

constexpr Text kColumnsClose = "[END OF COLUMN INDICATION]";

// The close of the column lines at a line start, then a break and the line "[DATA]".
struct ColumnsClose {
  Text text;
  bool operator()(std::size_t at) const {
    return text_io::after_break(text, at) &&
           past_line(text, past_break(text, at + kColumnsClose.size()), "[DATA]") != npos;
  }
};

// Where the data of a table may end: "[END OF DATA]" at a line start, then
// the lines "[END OF TABLE]" and "[END OF <name>]", the last one ending in a
// break or ending the text. All of them are found in one pass and kept by
// name, its bytes from the last one back, so that a table header, read from
// its end, meets the names its brackets may open.
class DataEnds {
 public:
  struct End {
    std::size_t close;  // where "[END OF DATA]" stands
    std::size_t after;  // where the table's text ends
  };

  explicit DataEnds(Text text) {
    constexpr Text kClose = "[END OF DATA]", kPrefix = "[END OF ";
    for (std::size_t m = text.find(kClose); m != npos; m = text.find(kClose, m + 1)) {
      if (!text_io::after_break(text, m)) continue;
      std::size_t next = past_break(text, m + kClose.size());
      next = next == npos ? npos : past_line(text, next, "[END OF TABLE]");
      if (next == npos || !follows(text, next, kPrefix)) continue;
      std::size_t line_end = std::min(text.find_first_of("\r\n", next), text.size());
      if (line_end - next <= kPrefix.size() || text[line_end - 1] != ']') continue;
      std::uint32_t node = text_io::ByteTrie::kRoot;
      for (std::size_t i = line_end - 1; i-- > next + kPrefix.size();) node = names_.grow(node, text[i]);
      ends_[node].push_back({m, line_end == text.size() ? line_end : past_break(text, line_end)});
    }
  }

  // The first end at or after `from` of the table named by `header` (a line
  // ending in "]") after its leftmost "[" that has one, and that name.
  std::optional<std::pair<Text, End>> find(Text header, std::size_t from) const {
    std::vector<std::pair<std::size_t, std::uint32_t>> named;  // where a "[" opens a name kept here
    std::uint32_t node = text_io::ByteTrie::kRoot;
    for (std::size_t i = header.size() - 1; i-- > 0 && node != text_io::ByteTrie::kNone;) {
      if (header[i] == '[') named.emplace_back(i, node);
      node = names_.next(node, header[i]);
    }
    for (auto it = named.rbegin(); it != named.rend(); ++it) {
      auto found = ends_.find(it->second);
      if (found == ends_.end()) continue;
      const std::vector<End>& ends = found->second;
      auto end = std::lower_bound(ends.begin(), ends.end(), from,
                                  [](const End& end, std::size_t at) { return end.close < at; });
      if (end == ends.end()) continue;
      return std::make_pair(header.substr(it->first + 1, header.size() - it->first - 2), *end);
    }
    return std::nullopt;
  }

 private:
  text_io::ByteTrie names_;
  std::unordered_map<std::uint32_t, std::vector<End>> ends_;  // by name
};

}  // namespace

std::optional<Text> version(Text text) {
  constexpr Text kKernel = "DGSFoundationCalc.dll=";
  ValueBefore value(text, "[END OF VERSION EXTERNALS]");
  return text_io::first_after<Text>(text, "[VERSION EXTERNALS]", false, [&](std::size_t, std::size_t line) {
    return follows(text, line, kKernel) ? value.at(line + kKernel.size()) : std::nullopt;
  });
}

std::optional<Model> model(Text text) {
  constexpr Text kLabel = " : Model = ";
  ValueBefore value(text, "[END OF MODEL]");
  return text_io::first_after<Model>(text, "[MODEL]", false, [&](std::size_t, std::size_t line) -> std::optional<Model> {
    if (!text_io::digit_at(text, line) || !follows(text, line + 1, kLabel)) return std::nullopt;
    auto name = value.at(line + 1 + kLabel.size());
    if (!name) return std::nullopt;
    return Model{text.substr(line, 1), *name};
  });
}

std::optional<Text> main_calculation_type(Text text) {
  return text_io::first_after<Text>(text, "[CALCULATIONTYPE]", false, [&](std::size_t, std::size_t line) -> std::optional<Text> {
    auto main = calculation_type_line(text, line, " : Main calculationtype");
    auto sub = main ? calculation_type_line(text, main->second, " : Sub calculationtype") : std::nullopt;
    if (!sub || !follows(text, sub->second, "[END OF CALCULATIONTYPE]")) return std::nullopt;
    return main->first;
  });
}

std::optional<Text> dump_section(Text text) {
  constexpr Text kClose = "[END OF DUMPFILE";
  text_io::MarkerSearch closes(text, kClose, [text, kClose](std::size_t at) {
    std::size_t after = at + kClose.size();
    return text_io::after_break(text, at) && (follows(text, after, "]") || follows(text, after, " OUTPUT]"));
  });
  return text_io::first_after<Text>(text, "[END OF INPUT DATA]", false, [&](std::size_t, std::size_t header) -> std::optional<Text> {
    std::size_t data = past_line(text, header, "[DUMPFILE OUTPUT]");
    if (data == npos) data = past_line(text, header, "[DUMPFILE]");
    if (data == npos) return std::nullopt;
    std::size_t end = break_before(closes, text, data);
    if (end == npos) return std::nullopt;
    return text.substr(data, end - data);
  });
}

std::optional<Block> block(Text text, Text open, Text close) {
  text_io::MarkerSearch closes(text, close, AtLineStart{text});
  return text_io::first_after<Block>(text, open, false, [&](std::size_t at, std::size_t data) -> std::optional<Block> {
    std::size_t end = break_before(closes, text, data);
    if (end == npos) return std::nullopt;
    return Block{at, past_break(text, end) + close.size(), text.substr(data, end - data)};
  });
}

std::vector<Table> tables(Text text) {
  constexpr Text kMarker = "[TABLE]";
  std::vector<Table> found;
  text_io::MarkerSearch columns_closes(text, kColumnsClose, ColumnsClose{text});
  std::optional<DataEnds> data_ends;
  std::size_t from = 0;
  for (std::size_t t = text.find(kMarker, from); t != npos; t = text.find(kMarker, std::max(from, t + 1))) {
    if (t == 0 || (text[t - 1] != '\n' && text[t - 1] != '\r')) continue;
    std::size_t body = past_break(text, t + kMarker.size());
    if (body == npos) continue;
    // The header: the line above, "[name]", from a "[" not yet read.
    std::size_t header_end = text[t - 1] == '\n' && t >= 2 && text[t - 2] == '\r' ? t - 2 : t - 1;
    if (header_end == 0 || text[header_end - 1] != ']') continue;
    std::size_t header_begin = text.find_last_of("\r\n", header_end - 1);
    header_begin = header_begin == npos ? 0 : header_begin + 1;
    header_begin = std::max(header_begin, from);
    if (header_begin >= header_end) continue;
    Text header = text.substr(header_begin, header_end - header_begin);
    std::size_t last_open = header.substr(0, header.size() - 1).rfind('[');
    if (last_open == npos) continue;
    // What a table cannot be read from is named after the last "[" of its header.
    UnreadableTable unreadable{std::string(header.substr(last_open + 1, header.size() - last_open - 2))};
    std::size_t columns = past_line(text, body, "[COLUMN INDICATION]");
    std::size_t columns_close = columns == npos ? npos : columns_closes.first_from(columns + 1);
    if (columns_close == npos) throw unreadable;
    std::size_t data = past_line(text, past_break(text, columns_close + kColumnsClose.size()), "[DATA]");
    if (!data_ends) data_ends.emplace(text);
    auto end = data_ends->find(header, data + 1);
    if (!end) throw unreadable;
    std::size_t columns_end = text_io::break_start(text, columns, columns_close);
    found.push_back({end->first, text.substr(columns, columns_end - columns),
                     text.substr(data, text_io::break_start(text, data, end->second.close) - data)});
    from = end->second.after;
  }
  return found;
}

}  // namespace hadrel::external::zezevuzadudu::pile_output
