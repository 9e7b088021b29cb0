// The words of a closed set, for the edges where a value is printed or read as text
// (diagnostic lines, the save file, switch values). Inside the game values stay typed.
#pragma once
#include <cstddef>
#include <string_view>

template <class E>
struct NameRow {
    E value;
    const char* text;
};

// "" for a value the table does not hold.
template <class E, std::size_t N>
constexpr const char* name_in(const NameRow<E> (&rows)[N], E v) {
    for (const auto& r : rows)
        if (r.value == v) return r.text;
    return "";
}

// False, leaving `out` as it was, when the text names nothing: the caller's fallback stands.
template <class E, std::size_t N>
constexpr bool parse_in(const NameRow<E> (&rows)[N], std::string_view text, E& out) {
    for (const auto& r : rows)
        if (text == r.text) {
            out = r.value;
            return true;
        }
    return false;
}
