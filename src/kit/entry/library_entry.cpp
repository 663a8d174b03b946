// The entry point of every module's own file: it loads the package's library from its
// install's root and enters the module's code there (its entry point, kit/module_init.hpp).
//
// The library is opened by a path made from the module file's own, never by its name. By
// name, through a run path, the dynamic loader would take the first file of that name on
// LD_LIBRARY_PATH (searched before a run path), or a library of that soname that the process
// holds already: another install's, whose build may differ, since every build of a version
// names its library alike. A path with a slash is opened as that file, so every install runs
// the library at its own root.
//
// The root is the module file's path, as the import system gave it, without the module's
// `folders_up` folders below the root: their names are dropped from the path's text, never
// walked with `..`, which the kernel would resolve through a folder of the package linked
// from elsewhere, away from the root. What lies above the root stays as given. So every
// module of one install opens the library by one path, and the loader, which reuses a
// library it holds for the same path before it looks at any file, serves each later module
// the library that the first one loaded, also once that file was removed or replaced.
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

// Where the install's root lies: the first `kept` characters of the module file's path (up
// to a slash, or none), then `up` folders above that.
struct Root {
  std::size_t kept;
  int up;
};

// The root of the install whose module file lies at `module_path`, `folders_up` folders
// below the root. A path relative to a working folder inside the package (a loader made by
// hand may give `./generic.so` or `../generic.so`) names fewer folders: an empty or `.` name
// is no folder, a `..` one more to drop, and the folders that the path lacks lie above the
// working folder. The file system's root is its own parent.
Root install_root(const char* module_path, int folders_up) {
  const char* slash = std::strrchr(module_path, '/');
  Root root{slash ? static_cast<std::size_t>(slash - module_path) + 1 : 0, folders_up};
  // A path whose first `kept` characters are a single slash has reached the file system's root.
  while (root.up > 0 && root.kept > 1) {
    const std::size_t end = root.kept - 1;  // the slash after the folder's name
    std::size_t start = end;
    while (start > 0 && module_path[start - 1] != '/') --start;
    const std::size_t name_length = end - start;
    const char* name = module_path + start;
    if (name_length == 2 && name[0] == '.' && name[1] == '.') {
      ++root.up;
    } else if (name_length > 1 || (name_length == 1 && name[0] != '.')) {
      --root.up;
    }
    root.kept = start;
  }
  if (root.kept == 1) root.up = 0;
  return root;
}

// The path of the library, or null with the error set; freed with PyMem_Free.
char* library_path(const char* dotted_name, int folders_up) {
  Dl_info module_file;
  if (dladdr(&kInModuleFile, &module_file) == 0 || !module_file.dli_fname) {
    PyErr_Format(PyExc_ImportError, "%s: the dynamic loader does not know the module's file", dotted_name);
    return nullptr;
  }
  const Root root = install_root(module_file.dli_fname, folders_up);
  // A root in the working folder itself is "./": a path that the loader opens as a file.
  const bool here = root.kept == 0 && root.up == 0;
  constexpr std::size_t up_length = sizeof "../" - 1;
  const std::size_t length = root.kept + (here ? sizeof "./" - 1 : up_length * static_cast<std::size_t>(root.up)) +
                             std::strlen(KIT_LIBRARY_FILE);
  char* path = static_cast<char*>(PyMem_Malloc(length + 1));
  if (!path) {
    PyErr_NoMemory();
    return nullptr;
  }
  char* end = path;
  std::memcpy(end, module_file.dli_fname, root.kept);
  end += root.kept;
  if (here) end = std::strcpy(end, "./") + 2;
  for (int up = 0; up < root.up; ++up, end += up_length) std::memcpy(end, "../", up_length);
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
