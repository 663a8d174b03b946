// The entry point of every module's own file: it loads the package's library from beside
// that file and enters the module's code there (kit_init_<name>, kit/module_init.hpp).
//
// The library is opened by a path made from the module file's own, never by its name. By
// name, through a run path, the dynamic loader would take the first file of that name on
// LD_LIBRARY_PATH (searched before a run path), or a library of that soname that the process
// holds already: another install's, whose build may differ, since every build of a version
// names its library alike. A path with a slash is opened as that file, and the loader reuses
// a library it holds only for the same path or the same file. So every install runs the
// library beside its own modules, and the modules of one install share one library. The
// module's folder is the one the import system found it in, as given (relative to the
// working folder where the import system's path was, as the module's own file was opened),
// and the library lies `folders_up` folders above it, at the package's root.
//
// Plain C calls only: a module's file then links the C library alone.
#include <Python.h>
#include <dlfcn.h>

#include <cstring>

namespace kit {
namespace {

// An object of the module's own file: its address tells the dynamic loader which file that is.
const char kInModuleFile = 0;

// What the dynamic loader said of its call that failed last on this thread.
const char* loader_reason() {
  const char* reason = dlerror();
  return reason ? reason : "the dynamic loader gave no reason";
}

// Sets the ImportError of the module `dotted_name` that gives the dynamic loader's `reason`
// about the library at `path`, with the module's name and that path, as Python's own error
// for a module file that does not load.
void refuse(const char* dotted_name, const char* path, const char* reason) {
  PyObject* message = PyUnicode_DecodeLocale(reason, "surrogateescape");
  PyObject* name = message ? PyUnicode_FromString(dotted_name) : nullptr;
  PyObject* file = name ? PyUnicode_DecodeFSDefault(path) : nullptr;
  if (file) PyErr_SetImportError(message, name, file);
  Py_XDECREF(message);
  Py_XDECREF(name);
  Py_XDECREF(file);
}

// The path of the library, or null with the error set; freed with PyMem_Free.
char* library_path(const char* dotted_name, int folders_up) {
  Dl_info module_file;
  if (dladdr(&kInModuleFile, &module_file) == 0 || !module_file.dli_fname) {
    PyErr_Format(PyExc_ImportError, "%s: the dynamic loader does not know the module's file", dotted_name);
    return nullptr;
  }
  // The module's folder with its slash, or "./" (a path that the loader opens as a file).
  const char* slash = std::strrchr(module_file.dli_fname, '/');
  const char* folder = slash ? module_file.dli_fname : "./";
  const std::size_t folder_length = slash ? static_cast<std::size_t>(slash - folder) + 1 : 2;
  constexpr std::size_t up_length = sizeof "../" - 1;
  const std::size_t length = folder_length + up_length * static_cast<std::size_t>(folders_up) +
                             std::strlen(KIT_LIBRARY_FILE);
  char* path = static_cast<char*>(PyMem_Malloc(length + 1));
  if (!path) {
    PyErr_NoMemory();
    return nullptr;
  }
  char* end = path;
  std::memcpy(end, folder, folder_length);
  end += folder_length;
  for (int up = 0; up < folders_up; ++up, end += up_length) std::memcpy(end, "../", up_length);
  std::strcpy(end, KIT_LIBRARY_FILE);
  return path;
}

using ModuleEntry = PyObject* (*)();

// The module's entry point in the library, or null with the ImportError set. The library
// stays loaded for the process, as the modules' files do.
ModuleEntry find_entry(const char* dotted_name, const char* entry_name, int folders_up) {
  char* path = library_path(dotted_name, folders_up);
  if (!path) return nullptr;
  void* entry = nullptr;
  if (void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    entry = dlsym(library, entry_name);
    if (!entry) {
      // A library without the module's entry point, unloaded once it said why.
      refuse(dotted_name, path, loader_reason());
      dlclose(library);
    }
  } else {
    refuse(dotted_name, path, loader_reason());
  }
  PyMem_Free(path);
  return reinterpret_cast<ModuleEntry>(entry);
}

}  // namespace

// Called by PyInit_<name> of the module `dotted_name`, whose file lies `folders_up`
// folders below the package's root; returns what the module's entry point in the library,
// `entry_name`, returns.
PyObject* enter_library(const char* dotted_name, const char* entry_name, int folders_up) {
  ModuleEntry entry = find_entry(dotted_name, entry_name, folders_up);
  return entry ? entry() : nullptr;
}

}  // namespace kit
