#pragma once

// The hub's names for the shared table value types and readers (foundation/staticdata/SdbRead.h), and the
// checked lookups of its tables' lists and maps.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/staticdata/SdbRead.h"
#include "foundation/staticdata/SdbTypes.h"

namespace Velk::Sdb {

// A sprite is named by its resource path under assets/, without the extension
// ("Sprites/Velk/Buildings/building_00"); the hub's views load it.
using DEZoveDaz::NewSdb::ResourceColor;
using DEZoveDaz::NewSdb::SdbVector2;
using DEZoveDaz::NewSdb::SpriteName;

namespace Read = DEZoveDaz::NewSdb::Read;

namespace Lookup {

// Entry `index` of a table's list, or std::out_of_range "<what> index <index> is not in the table".
template <class T>
const T& At(const std::vector<T>& list, long index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) +
                                " is not in the table");
    return list[static_cast<std::size_t>(index)];
}

// The entry of a key of a table's map, or std::out_of_range "<what> key <number> is not in the table".
template <class K, class V>
const V& At(const std::map<K, V>& map, K key, const char* what) {
    const auto it = map.find(key);
    if (it == map.end())
        throw std::out_of_range(std::string(what) + " key " + std::to_string(static_cast<int>(key)) +
                                " is not in the table");
    return it->second;
}

}  // namespace Lookup
}  // namespace Velk::Sdb
