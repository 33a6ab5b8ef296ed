// Hash keys shared by the table's indexes.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace qob::symbols {

struct PairHash {
    size_t operator()(const std::pair<std::string, std::string>& p) const {
        size_t h = std::hash<std::string>()(p.first);
        return h ^ (std::hash<std::string>()(p.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};

}  // namespace qob::symbols
