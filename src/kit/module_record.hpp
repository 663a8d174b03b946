// Which module of the package a piece of state belongs to.
//
// Every module's code is linked into one library of the package, and loading
// it constructs the pieces (kit/module_state.hpp) and names (kit::ModuleName)
// of every module at once. The build brackets the sources of each module with
// a pair of ModuleSources, and what is constructed between the two joins that
// module's record; what is constructed outside any bracket (the kit's own
// names, sources that several modules share) joins the package's record. A
// module's record is made and taken when that module executes; the package's
// when any module executes, as each module's copy of it was when every module
// linked a kit of its own.
#pragma once

#include <deque>

namespace kit {

class ModuleState;

namespace detail {

struct KnownModule;

struct ModuleRecord {
  // The module's pieces, in the order of their constructors.
  ModuleState* first_piece = nullptr;
  ModuleState* last_piece = nullptr;
  // The modules whose names the module reads.
  std::deque<KnownModule>* known = nullptr;
};

// The record of the module named `dotted_name`, made on the first ask.
ModuleRecord& module_record(const char* dotted_name);

// The record of the module named `dotted_name`, or null before it is made.
ModuleRecord* existing_module_record(const char* dotted_name);

// The record of what no one module owns.
ModuleRecord& package_record();

// The record that state constructed now joins: that of the module whose
// sources are being loaded, else that of the module that this thread
// executes, else the package's.
ModuleRecord& current_record();

// True while no module's sources are being loaded and no thread executes a
// module: the current record is then the package's in every thread.
bool at_run_time();

// Makes `record` the one that this thread's module execution fills until the
// scope ends: a name first read while the body runs is the module's.
class ExecutingModule {
 public:
  explicit ExecutingModule(ModuleRecord& record);
  ~ExecutingModule();
  ExecutingModule(const ExecutingModule&) = delete;
  ExecutingModule& operator=(const ExecutingModule&) = delete;

 private:
  ModuleRecord* outer_;
};

}  // namespace detail

// One end of the bracket around a module's sources: the module named
// `dotted_name`'s sources follow; a null name ends the bracket. Declared at
// namespace scope only by the build's generated units, which load each
// module's sources whole in one unit, where construction follows the order of
// declaration.
class ModuleSources {
 public:
  explicit ModuleSources(const char* dotted_name);
  ModuleSources(const ModuleSources&) = delete;
  ModuleSources& operator=(const ModuleSources&) = delete;
};

}  // namespace kit
