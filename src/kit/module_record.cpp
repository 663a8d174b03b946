// The records of the package's modules, found by name.
#include "kit/module_record.hpp"

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace kit {
namespace detail {
namespace {

// Zero before any constructor of the library runs; kept for the process, as
// pieces refer to their record until the interpreter is gone.
std::vector<std::pair<const char*, ModuleRecord*>>* g_module_records = nullptr;
ModuleRecord* g_package_record = nullptr;
// The module whose sources the library's loading constructs now.
ModuleRecord* g_loading_record = nullptr;
// The module that this thread executes: imports nest, and two threads may
// execute two modules at once.
thread_local ModuleRecord* t_executing_record = nullptr;
// How many module executions run now, in all threads.
std::atomic<int> g_executions{0};

}  // namespace

ModuleRecord* existing_module_record(const char* dotted_name) {
  if (g_module_records)
    for (const auto& [name, record] : *g_module_records)
      if (std::strcmp(name, dotted_name) == 0) return record;
  return nullptr;
}

ModuleRecord& module_record(const char* dotted_name) {
  if (ModuleRecord* record = existing_module_record(dotted_name)) return *record;
  if (!g_module_records) g_module_records = new std::vector<std::pair<const char*, ModuleRecord*>>();
  return *g_module_records->emplace_back(dotted_name, new ModuleRecord()).second;
}

ModuleRecord& package_record() {
  if (!g_package_record) g_package_record = new ModuleRecord();
  return *g_package_record;
}

ModuleRecord& current_record() {
  if (g_loading_record) return *g_loading_record;
  if (t_executing_record) return *t_executing_record;
  return package_record();
}

bool at_run_time() { return !g_loading_record && g_executions.load(std::memory_order_relaxed) == 0; }

ExecutingModule::ExecutingModule(ModuleRecord& record) : outer_(std::exchange(t_executing_record, &record)) {
  ++g_executions;
}

ExecutingModule::~ExecutingModule() {
  --g_executions;
  t_executing_record = outer_;
}

}  // namespace detail

ModuleSources::ModuleSources(const char* dotted_name) {
  detail::g_loading_record = dotted_name ? &detail::module_record(dotted_name) : nullptr;
}

}  // namespace kit
