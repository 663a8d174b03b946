// The sections of an output file as a parser class finds them. The linear
// reader of settlement_output reads the module's own patterns; a pattern that
// a subclass replaced is searched with Python's re, so the subclass's grammar
// is the one that counts.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hadrel/external/dsettlement/settlement_output.hpp"
#include "kit/kit.hpp"

namespace hadrel::external::dsettlement {

// Keeps the module's own compiled pattern under `attribute`, the one the linear reader stands for.
void own_pattern(const char* attribute, py::handle pattern);

// The finder of one parse: the texts it gives stay valid while it lives.
class SectionFinder {
 public:
  using Text = settlement_output::Text;

  explicit SectionFinder(py::handle cls) : cls_(cls) {}

  std::optional<Text> results_section(Text file);
  std::optional<Text> file_name_path(Text file);
  std::vector<Text> verticals(Text results);
  // Each coordinate of a vertical: its axis as written and its value.
  std::vector<std::pair<std::string, Text>> coordinates(Text vertical);
  std::optional<Text> listed_values(const char* attribute, Text vertical, Text open, Text close);
  std::optional<settlement_output::Columns> stresses(Text vertical);
  std::optional<settlement_output::TimeSettlement> time_settlement(Text vertical);
  std::optional<settlement_output::Columns> time_dependent_data(Text vertical);
  std::vector<settlement_output::TimeBlock> time_blocks(Text data);
  std::optional<settlement_output::Columns> residual_settlements(Text results);

 private:
  using Groups = std::vector<Text>;
  using Names = std::initializer_list<const char*>;

  // The class's pattern `attribute` when it is not the module's own, else none.
  py::object replaced(const char* attribute) const;
  // The named groups (the whole match for a null name) of the first match, or of every match.
  std::optional<Groups> first(py::handle pattern, Text text, Names names);
  std::vector<Groups> every(py::handle pattern, Text text, Names names);
  Groups groups_of(py::handle match, Names names);
  Text kept(py::object text);

  py::handle cls_;
  std::vector<kit::Utf8View> kept_;
};

}  // namespace hadrel::external::dsettlement
