#include "hadrel/external/dsettlement/settlement_output.hpp"

#include "hadrel/external/output_text.hpp"

namespace hadrel::external::dsettlement::settlement_output {
namespace {

namespace text_io = hadrel::external::output_text;
using text_io::follows;
using text_io::past_spaces;
constexpr std::size_t npos = Text::npos;

std::size_t past_digits(Text text, std::size_t at) {
  while (text_io::digit_at(text, at)) ++at;
  return at;
}

// Position after blanks and tabs and the line break that ends the line; npos
// when other text stands before the break.
std::size_t past_line_end(Text text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::size_t length = text_io::break_at(text, at);
  return length ? at + length : npos;
}

// Position after the marker line `marker` at `at`; npos when it is not there.
std::size_t past_marker_line(Text text, std::size_t at, Text marker) {
  return at != npos && follows(text, at, marker) ? past_line_end(text, at + marker.size()) : npos;
}

// The content from `from` (a line start) to the first line that begins with
// `close`: where the content ends, and where the text goes on after `close`
// (after its whole line when `whole_line`).
struct Content {
  std::size_t end;
  std::size_t after;
};

// A line that begins with the close (and holds nothing else but blanks when
// `whole_line`), wherever a content starts.
struct ClosingLine {
  Text text;
  std::size_t length;
  bool whole_line;
  std::size_t after(std::size_t close) const {
    return whole_line ? past_line_end(text, close + length) : close + length;
  }
  bool operator()(std::size_t close) const { return text_io::after_break(text, close) && after(close) != npos; }
};

// The contents up to a close, for starts that grow: the search for the close
// is kept from one start to the next (text_io::MarkerSearch).
class Until {
 public:
  Until(Text text, Text close, bool whole_line)
      : closing_{text, close.size(), whole_line}, search_(text, close, closing_), close_(close) {}

  std::optional<Content> from(std::size_t from) {
    if (from == npos) return std::nullopt;
    // A close right at the start needs no line break before it.
    if (follows(closing_.text, from, close_) && closing_.after(from) != npos)
      return Content{from, closing_.after(from)};
    std::size_t close = search_.first_from(from + 1);
    if (close == npos) return std::nullopt;
    return Content{text_io::break_start(closing_.text, from, close), closing_.after(close)};
  }

 private:
  ClosingLine closing_;
  text_io::MarkerSearch<ClosingLine> search_;
  Text close_;
};

Text between(Text text, std::size_t from, const Content& content) { return text.substr(from, content.end - from); }

// "<spaces><digits><spaces>=<spaces>" then the words of `words` with one white-space
// character between each two: the digits and the position after the last word.
std::optional<std::pair<Text, std::size_t>> count_line(Text text, std::size_t at, std::initializer_list<Text> words,
                                                       bool decimal = false) {
  std::size_t begin = past_spaces(text, at), i = past_digits(text, begin);
  if (i == begin) return std::nullopt;
  if (decimal) {
    if (!follows(text, i, ".") || !text_io::digit_at(text, i + 1)) return std::nullopt;
    i = past_digits(text, i + 1);
  }
  Text digits = text.substr(begin, i - begin);
  std::size_t equals = past_spaces(text, i);
  if (equals == i || !follows(text, equals, "=")) return std::nullopt;
  i = past_spaces(text, equals + 1);
  if (i == equals + 1) return std::nullopt;
  bool first = true;
  for (Text word : words) {
    if (!first) {
      std::size_t space = i < text.size() ? text_io::space_at(text, i) : 0;
      if (!space) return std::nullopt;
      i += space;
    }
    first = false;
    if (!follows(text, i, word)) return std::nullopt;
    i += word.size();
  }
  return std::make_pair(digits, i);
}

// Position after the white space that follows a count line up to its last
// line break; npos when that white space holds no break.
std::size_t past_count_line_end(Text text, std::size_t at) {
  std::size_t end = past_spaces(text, at), last = npos;
  for (std::size_t i = at; i < end; ++i)
    if (text[i] == '\n' || text[i] == '\r') last = i + 1;
  return last;
}

Until column_indication_end(Text text) { return Until(text, "[End of Column Indication]", true); }

// A "[Column Indication]" block from `at`, closed as `end` finds: the names and where the text goes on.
std::optional<std::pair<Text, std::size_t>> column_indication(Text text, std::size_t at, Until& end) {
  std::size_t headers = past_marker_line(text, at, "[Column Indication]");
  auto content = end.from(headers);
  if (!content) return std::nullopt;
  return std::make_pair(between(text, headers, *content), content->after);
}

// The first occurrence of the marker line `open` from which `read` (given the
// position after that line) finds a section.
template <class T, class Read>
std::optional<T> first_section(Text text, Text open, Read read) {
  return text_io::first_after<T>(text, open, true, [&](std::size_t, std::size_t after) { return read(after); });
}

// Each non-overlapping "<open> ... <close>" block from left to right, both markers included.
std::vector<Text> blocks(Text text, Text open, Text close) {
  std::vector<Text> found;
  Until until(text, close, false);
  for (std::size_t p = text.find(open); p != npos; p = text.find(open, p + 1)) {
    auto content = until.from(past_marker_line(text, p, open));
    if (!content) continue;
    found.push_back(text.substr(p, content->after - p));
    p = content->after - 1;
  }
  return found;
}

bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || (c >= 0x1c && c <= 0x1f); }

}  // namespace

std::optional<Text> results_section(Text file) {
  Until until(file, "[End of Results]", false);
  return text_io::first_after<Text>(file, "[Results]", true, [&](std::size_t at, std::size_t after) -> std::optional<Text> {
    auto content = until.from(after);
    if (!content) return std::nullopt;
    return file.substr(at, content->after - at);
  });
}

std::optional<Text> file_name_path(Text file) {
  constexpr Text kLabel = "FILENAME";
  text_io::MarkerSearch line_feed(file, "\n", [](std::size_t) { return true; });
  std::optional<std::size_t> last_carriage_return;
  for (std::size_t p = file.find(kLabel); p != npos; p = file.find(kLabel, p + 1)) {
    std::size_t colon = past_spaces(file, p + kLabel.size());
    if (colon == p + kLabel.size() || !follows(file, colon, ": ")) continue;
    std::size_t path = colon + 2, end = line_feed.first_from(path);
    if (end == npos) {
      if (!last_carriage_return) last_carriage_return = file.rfind('\r');
      end = *last_carriage_return;
    }
    if (end == npos || end < path) continue;
    return file.substr(path, end - path);
  }
  return std::nullopt;
}

std::vector<Text> verticals(Text results) { return blocks(results, "[Vertical]", "[End of Vertical]"); }

std::vector<Coordinate> coordinates(Text vertical) {
  std::vector<Coordinate> found;
  constexpr Text kLabel = "co-ordinate";
  for (std::size_t at = 0; at < vertical.size();) {
    text_io::Line line = text_io::line_at(vertical, at);
    // Searched within the line, so that a line without "=" is read once.
    Text upto_line_end = vertical.substr(0, line.end);
    std::size_t start = line.begin;
    for (std::size_t q = upto_line_end.find('=', start); q != npos; q = upto_line_end.find('=', q + 1)) {
      std::size_t blanks = q;
      while (blanks > start && is_ascii_space(vertical[blanks - 1])) --blanks;
      std::size_t axis = q + 1;
      while (axis < line.end && is_ascii_space(vertical[axis])) ++axis;
      if (blanks == q || axis < q + 3 || vertical[axis - 1] != ' ' || axis + 2 > line.end) continue;
      char letter = vertical[axis];
      if ((letter != 'X' && letter != 'Z' && letter != '|') || !is_ascii_space(vertical[axis + 1]) ||
          !follows(vertical, axis + 2, kLabel))
        continue;
      found.push_back({letter, vertical.substr(start, blanks - start)});
      start = axis + 2 + kLabel.size();
      q = start - 1;
    }
    at = line.next;
  }
  return found;
}

std::optional<Text> listed_values(Text vertical, Text open, Text close) {
  Until until(vertical, close, true);
  return first_section<Text>(vertical, open, [&](std::size_t after) -> std::optional<Text> {
    auto content = until.from(after);
    if (!content) return std::nullopt;
    return between(vertical, after, *content);
  });
}

std::optional<Columns> stresses(Text vertical) {
  Until headers_end = column_indication_end(vertical), data_end(vertical, "[End of Stress Data]", true);
  // Openings whose column indications end at one place go on alike from there: it is tried once.
  std::size_t tried = npos;
  return first_section<Columns>(vertical, "[Stresses]", [&](std::size_t after) -> std::optional<Columns> {
    auto headers = column_indication(vertical, after, headers_end);
    if (!headers || headers->second == tried) return std::nullopt;
    tried = headers->second;
    std::size_t count = past_marker_line(vertical, headers->second, "[Stress Data]");
    if (count == npos) return std::nullopt;
    auto line = count_line(vertical, count, {"Depth step count"});
    std::size_t data = line ? past_line_end(vertical, line->second) : npos;
    auto content = data_end.from(data);
    if (!content || !follows(vertical, content->after, "[End of Stresses]")) return std::nullopt;
    return Columns{headers->first, between(vertical, data, *content)};
  });
}

std::optional<TimeSettlement> time_settlement(Text vertical) {
  Until until(vertical, "[End of Time-Settlement per Load]", false);
  return first_section<TimeSettlement>(
      vertical, "[Time-Settlement per Load]", [&](std::size_t after) -> std::optional<TimeSettlement> {
        auto times = count_line(vertical, after, {"Time", "step", "count"});
        std::size_t next = times ? past_count_line_end(vertical, times->second) : npos;
        auto loads = next == npos ? std::nullopt : count_line(vertical, next, {"Load", "step", "count"});
        std::size_t data = loads ? past_count_line_end(vertical, loads->second) : npos;
        auto content = until.from(data);
        if (!content) return std::nullopt;
        return TimeSettlement{times->first, loads->first, between(vertical, data, *content)};
      });
}

std::optional<Columns> time_dependent_data(Text vertical) {
  Until headers_end = column_indication_end(vertical), data_end(vertical, "[End of Time dependent Data]", false);
  return first_section<Columns>(vertical, "[Time-dependent Data]", [&](std::size_t after) -> std::optional<Columns> {
    auto headers = column_indication(vertical, after, headers_end);
    if (!headers) return std::nullopt;
    auto content = data_end.from(headers->second);
    if (!content) return std::nullopt;
    return Columns{headers->first, between(vertical, headers->second, *content)};
  });
}

std::vector<TimeBlock> time_blocks(Text data) {
  std::vector<TimeBlock> found;
  constexpr Text kOpen = "[Vertical Data at Time]";
  Until until(data, "[End of Vertical Data at Time]", false);
  for (std::size_t p = data.find(kOpen); p != npos; p = data.find(kOpen, p + 1)) {
    std::size_t after = past_marker_line(data, p, kOpen);
    auto time = after == npos ? std::nullopt : count_line(data, after, {"Time", "in", "days"}, true);
    std::size_t rows = time ? past_line_end(data, time->second) : npos;
    auto content = until.from(rows);
    if (!content) continue;
    found.push_back({time->first, between(data, rows, *content)});
    p = content->after - 1;
  }
  return found;
}

std::optional<Columns> residual_settlements(Text results) {
  Until headers_end = column_indication_end(results), counts_end(results, "[END OF DATA COUNT]", true),
        rows_end(results, "[END OF RESIDUAL SETTLEMENT DATA]", false);
  // Openings whose column indications end at one place go on alike from there: it is tried once.
  std::size_t tried = npos;
  return first_section<Columns>(results, "[RESIDUAL SETTLEMENTS]", [&](std::size_t after) -> std::optional<Columns> {
    auto headers = column_indication(results, after, headers_end);
    if (!headers || headers->second == tried) return std::nullopt;
    tried = headers->second;
    std::size_t counts = past_marker_line(results, headers->second, "[DATA COUNT]");
    auto count_content = counts_end.from(counts);
    if (!count_content) return std::nullopt;
    std::size_t rows = past_marker_line(results, count_content->after, "[RESIDUAL SETTLEMENT DATA]");
    auto content = rows_end.from(rows);
    if (!content) return std::nullopt;
    return Columns{headers->first, between(results, rows, *content)};
  });
}

}  // namespace hadrel::external::dsettlement::settlement_output
