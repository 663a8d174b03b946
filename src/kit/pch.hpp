#pragma once
#include <pybind11/pybind11.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
