// The blocks of the pile program's output file (.fod), found in one linear pass
// over the UTF-8 bytes of its text. Line breaks are CR LF, LF or CR, one CR LF
// being one break, so that a file reads the same whatever its line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hadrel::external::zezevuzadudu::pile_output {

using Text = std::string_view;

// The kernel version of "[VERSION EXTERNALS]": the text after "DGSFoundationCalc.dll=".
std::optional<Text> version(Text text);

struct Model {
  Text type;  // one digit
  Text name;
};

// The "[MODEL]" block.
std::optional<Model> model(Text text);

// The main calculation type digit of the "[CALCULATIONTYPE]" block.
std::optional<Text> main_calculation_type(Text text);

// The dump section: what lies between "[DUMPFILE]" (or "[DUMPFILE OUTPUT]")
// after "[END OF INPUT DATA]" and the break before "[END OF DUMPFILE]" (or
// "[END OF DUMPFILE OUTPUT]").
std::optional<Text> dump_section(Text text);

// What lies between the line `open` and the break before the first `close`
// that follows it: the first such block of the text.
struct Block {
  std::size_t open;  // where `open` stands
  std::size_t end;   // just after `close`
  Text data;
};
std::optional<Block> block(Text text, Text open, Text close);

// One version 19 table: its name, its column lines and its data lines, each
// still one text.
struct Table {
  Text name;
  Text columns;
  Text data;
};

// A table whose header ("[name]" above "[TABLE]") stands in the text but whose
// body does not follow the table layout.
struct UnreadableTable {
  std::string name;
};

// Every version 19 table of the text, in text order. Throws UnreadableTable.
std::vector<Table> tables(Text text);

// One pile-group section of a version 17 results block.
struct Section {
  std::optional<Text> cpt_name;
  Text pile_type;
  Text pile_group;  // digits
  std::vector<Text> piles;
  Text columns;
  std::vector<Text> rows;
};

// A version 17 results block: "[name]", its sections and "[END OF name]".
struct ResultsBlock {
  Text name;
  std::vector<Section> sections;
};

// Every version 17 results block of the text, in text order.
std::vector<ResultsBlock> results_blocks(Text text);

}  // namespace hadrel::external::zezevuzadudu::pile_output
