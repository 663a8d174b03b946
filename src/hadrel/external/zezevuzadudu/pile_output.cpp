#include "hadrel/external/zezevuzadudu/pile_output.hpp"

#include "hadrel/external/output_text.hpp"

namespace hadrel::external::zezevuzadudu::pile_output {
namespace {

namespace text_io = hadrel::external::output_text;
using text_io::follows;
constexpr std::size_t npos = Text::npos;

// Where the text goes on after the line break at `at`; npos without one.
std::size_t past_break(Text text, std::size_t at) {
  std::size_t length = text_io::break_at(text, at);
  return length ? at + length : npos;
}

// Where the break before the first `close` at or after `from` starts, the
// close being accepted by `rest` (given the position after `close`); npos when none.
template <class Rest>
std::size_t break_before(Text text, std::size_t from, Text close, Rest rest) {
  for (std::size_t m = text.find(close, from + 1); m != npos; m = text.find(close, m + 1)) {
    char before = text[m - 1];
    if (before != '\n' && before != '\r') continue;
    std::size_t k = before == '\n' && m >= from + 2 && text[m - 2] == '\r' ? m - 2 : m - 1;
    if (k >= from && rest(m + close.size())) return k;
  }
  return npos;
}

std::size_t break_before(Text text, std::size_t from, Text close) {
  return break_before(text, from, close, [](std::size_t) { return true; });
}

// The value of a line "(.*)" that ends in a break followed by `marker`; the
// longest such value, without the CR of a CR LF break.
std::optional<Text> value_before(Text text, std::size_t from, Text marker) {
  std::size_t line_end = text.find('\n', from);
  if (line_end == npos) line_end = text.size();
  for (std::size_t k = line_end + 1; k-- > from;) {
    if (k >= text.size() || (text[k] != '\n' && text[k] != '\r')) continue;
    if (!follows(text, past_break(text, k), marker)) continue;
    std::size_t end = text[k] == '\n' && k > from && text[k - 1] == '\r' ? k - 1 : k;
    return text.substr(from, end - from);
  }
  return std::nullopt;
}

// Position after one or more white-space characters at `at` (line breaks
// included); npos when there is none.
std::size_t past_some_spaces(Text text, std::size_t at) {
  std::size_t i = text_io::past_spaces(text, at);
  return i > at ? i : npos;
}

// "<spaces><digit><label>( = )?<break>": the digit and the position after the break.
std::optional<std::pair<Text, std::size_t>> calculation_type_line(Text text, std::size_t at, Text label) {
  std::size_t i = past_some_spaces(text, at);
  if (i == npos || !text_io::digit_at(text, i) || !follows(text, i + 1, label)) return std::nullopt;
  Text digit = text.substr(i, 1);
  std::size_t after = i + 1 + label.size();
  std::size_t next = follows(text, after, " = ") ? past_break(text, after + 3) : npos;
  if (next == npos) next = past_break(text, after);
  if (next == npos) return std::nullopt;
  return std::make_pair(digit, next);
}

// ---- Version 17 results blocks, line by line -------------------------------------------

struct Lines {
  explicit Lines(Text text) : text(text) {
    for (std::size_t at = 0; at < text.size();) {
      text_io::Line line = text_io::line_at(text, at);
      spans.push_back(line);
      at = line.next;
    }
  }
  Text operator[](std::size_t i) const { return text.substr(spans[i].begin, spans[i].end - spans[i].begin); }
  bool has_break(std::size_t i) const { return spans[i].next > spans[i].end; }
  bool filled(std::size_t i) const { return i < spans.size() && has_break(i) && spans[i].end > spans[i].begin; }
  bool empty(std::size_t i) const { return i < spans.size() && has_break(i) && spans[i].end == spans[i].begin; }
  std::size_t size() const { return spans.size(); }

  Text text;
  std::vector<text_io::Line> spans;
};

// Position after the leading white space and digits of `line`; npos unless
// both are there.
std::size_t past_indented_number(Text line) {
  std::size_t i = past_some_spaces(line, 0);
  if (i == npos || !text_io::digit_at(line, i)) return npos;
  while (text_io::digit_at(line, i)) ++i;
  return i;
}

bool is_count_line(Text line, Text label) {
  std::size_t i = past_indented_number(line);
  return i != npos && line.substr(i) == label;
}

bool is_pile_line(Text line) { return past_indented_number(line) == line.size(); }

std::optional<Text> pile_group_number(Text line) {
  std::size_t i = past_some_spaces(line, 0);
  constexpr Text kLabel = "PILE GROUP ";
  if (i == npos || !follows(line, i, kLabel)) return std::nullopt;
  Text digits = line.substr(i + kLabel.size());
  if (digits.empty()) return std::nullopt;
  if (digits.find_first_not_of("0123456789") != npos) return std::nullopt;
  return digits;
}

struct ParsedSection {
  Section section;
  std::size_t next;                  // the line after the section's empty line
  std::optional<std::size_t> extra;  // a line followed by an empty line, which the section may take
};

std::optional<ParsedSection> section_at(const Lines& lines, std::size_t i) {
  ParsedSection parsed;
  Section& section = parsed.section;
  std::size_t group;
  if (lines.filled(i) && lines.filled(i + 1) && lines.filled(i + 2) && pile_group_number(lines[i + 2])) {
    section.cpt_name = lines[i];
    section.pile_type = lines[i + 1];
    group = i + 2;
  } else if (lines.filled(i) && lines.filled(i + 1) && pile_group_number(lines[i + 1])) {
    section.pile_type = lines[i];
    group = i + 1;
  } else {
    return std::nullopt;
  }
  section.pile_group = *pile_group_number(lines[group]);
  std::size_t j = group + 1;
  if (!lines.filled(j) || !is_count_line(lines[j], " : Number of piles in group")) return std::nullopt;
  for (++j; lines.filled(j) && is_pile_line(lines[j]); ++j) section.piles.push_back(lines[j]);
  if (!lines.filled(j) || !is_count_line(lines[j], " : Number of data rows")) return std::nullopt;
  if (!lines.filled(++j)) return std::nullopt;
  section.columns = lines[j];
  for (++j; lines.filled(j); ++j) section.rows.push_back(lines[j]);
  if (section.rows.empty() || !lines.empty(j)) return std::nullopt;
  parsed.next = j + 1;
  if (lines.filled(parsed.next) && lines.empty(parsed.next + 1)) parsed.extra = parsed.next;
  return parsed;
}

// The block headed by line `i`, which holds "[name]": its sections up to the
// line "[END OF name]" and that line's index. What the block can close on is
// tried as the block grammar's backtracking would: more sections first, then
// the latest place where the closing line could stand.
std::optional<std::pair<ResultsBlock, std::size_t>> results_block_at(const Lines& lines, std::size_t i) {
  Text header = lines[i];
  ResultsBlock block{header.substr(1, header.size() - 2), {}};
  std::string closing = "[END OF " + std::string(block.name) + "]";
  auto closes = [&](std::size_t line) { return line < lines.size() && follows(lines[line], 0, closing); };
  struct Close {
    std::size_t line;
    std::size_t sections;
  };
  std::optional<Close> fallback;
  for (std::size_t at = i + 1;;) {
    std::optional<ParsedSection> parsed = section_at(lines, at);
    if (!parsed) {
      if (closes(at) && !block.sections.empty()) fallback = Close{at, block.sections.size()};
      if (!fallback) return std::nullopt;
      block.sections.resize(fallback->sections);
      return std::make_pair(std::move(block), fallback->line);
    }
    if (closes(at) && !block.sections.empty()) fallback = Close{at, block.sections.size()};
    block.sections.push_back(std::move(parsed->section));
    at = parsed->next;
    if (parsed->extra) {
      if (closes(*parsed->extra)) fallback = Close{*parsed->extra, block.sections.size()};
      at = *parsed->extra + 2;
    }
  }
}

bool is_block_header(const Lines& lines, std::size_t i) {
  Text line = lines[i];
  return lines.has_break(i) && line.size() >= 3 && line.front() == '[' && line.back() == ']';
}

// ---- Version 19 tables ---------------------------------------------------------------

// Position after the line `literal` at `at`, which must end in a break; npos otherwise.
std::size_t past_line(Text text, std::size_t at, Text literal) {
  return follows(text, at, literal) ? past_break(text, at + literal.size()) : npos;
}

// The body of the table named `name` whose "[COLUMN INDICATION]" line starts at `at`.
std::optional<std::pair<Table, std::size_t>> table_body(Text text, Text name, std::size_t at) {
  std::size_t columns = past_line(text, at, "[COLUMN INDICATION]");
  if (columns == npos) return std::nullopt;
  std::size_t data = npos;
  std::size_t columns_end = break_before(text, columns, "[END OF COLUMN INDICATION]", [&](std::size_t after) {
    std::size_t next = past_break(text, after);
    data = next == npos ? npos : past_line(text, next, "[DATA]");
    return data != npos;
  });
  if (columns_end == npos) return std::nullopt;
  std::string closing = "[END OF " + std::string(name) + "]";
  std::size_t end = npos;
  std::size_t data_end = break_before(text, data, "[END OF DATA]", [&](std::size_t after) {
    std::size_t next = past_break(text, after);
    next = next == npos ? npos : past_line(text, next, "[END OF TABLE]");
    if (next == npos || !follows(text, next, closing)) return false;
    // The closing line ends in a break, or ends the text.
    std::size_t close_end = next + closing.size();
    end = close_end == text.size() ? close_end : past_break(text, close_end);
    return end != npos;
  });
  if (data_end == npos) return std::nullopt;
  Table table{name, text.substr(columns, columns_end - columns), text.substr(data, data_end - data)};
  return std::make_pair(table, end);
}

}  // namespace

std::optional<Text> version(Text text) {
  constexpr Text kKernel = "DGSFoundationCalc.dll=";
  return text_io::first_after<Text>(text, "[VERSION EXTERNALS]", false, [&](std::size_t, std::size_t line) {
    return follows(text, line, kKernel) ? value_before(text, line + kKernel.size(), "[END OF VERSION EXTERNALS]")
                                        : std::nullopt;
  });
}

std::optional<Model> model(Text text) {
  constexpr Text kLabel = " : Model = ";
  return text_io::first_after<Model>(text, "[MODEL]", false, [&](std::size_t, std::size_t line) -> std::optional<Model> {
    if (!text_io::digit_at(text, line) || !follows(text, line + 1, kLabel)) return std::nullopt;
    auto name = value_before(text, line + 1 + kLabel.size(), "[END OF MODEL]");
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
  return text_io::first_after<Text>(text, "[END OF INPUT DATA]", false, [&](std::size_t, std::size_t header) -> std::optional<Text> {
    std::size_t data = past_line(text, header, "[DUMPFILE OUTPUT]");
    if (data == npos) data = past_line(text, header, "[DUMPFILE]");
    if (data == npos) return std::nullopt;
    std::size_t end = break_before(text, data, "[END OF DUMPFILE", [&](std::size_t after) {
      return follows(text, after, "]") || follows(text, after, " OUTPUT]");
    });
    if (end == npos) return std::nullopt;
    return text.substr(data, end - data);
  });
}

std::optional<Block> block(Text text, Text open, Text close) {
  return text_io::first_after<Block>(text, open, false, [&](std::size_t at, std::size_t data) -> std::optional<Block> {
    std::size_t end = break_before(text, data, close);
    if (end == npos) return std::nullopt;
    return Block{at, past_break(text, end) + close.size(), text.substr(data, end - data)};
  });
}

std::vector<Table> tables(Text text) {
  constexpr Text kMarker = "[TABLE]";
  std::vector<Table> found;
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
    std::size_t open = text.find('[', header_begin);
    if (open >= header_end - 1) continue;
    std::optional<std::pair<Table, std::size_t>> read;
    Text name;
    for (; open < header_end - 1 && !read; open = text.find('[', open + 1)) {
      name = text.substr(open + 1, header_end - 1 - (open + 1));
      read = table_body(text, name, body);
    }
    if (!read) throw UnreadableTable{std::string(name)};
    found.push_back(read->first);
    from = read->second;
  }
  return found;
}

std::vector<ResultsBlock> results_blocks(Text text) {
  Lines lines(text);
  std::vector<ResultsBlock> blocks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_block_header(lines, i)) continue;
    if (auto block = results_block_at(lines, i)) {
      blocks.push_back(std::move(block->first));
      i = block->second;
    }
  }
  return blocks;
}

}  // namespace hadrel::external::zezevuzadudu::pile_output
