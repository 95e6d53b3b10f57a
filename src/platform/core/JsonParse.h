#pragma once
// Parsing designer JSON with a nesting limit. The limit is enforced by the parser's own callback, while the text is
// read, so a file of a hundred thousand "[" never becomes a tree deep enough to exhaust the stack of the thread
// that loads it (the loading thread has less of it than the main one).
#include <nlohmann/json.hpp>
#include <string>

namespace JsonParse {

// Deeper data than any scene, template or table the game uses; refused rather than built.
inline constexpr int kMaxDepth = 200;

struct TooDeep {};

// Throws J::parse_error for bad syntax and TooDeep past kMaxDepth levels.
template <class J>
J Bounded(const std::string& text) {
    return J::parse(text, [](int depth, typename J::parse_event_t event, J&) {
        if (depth > kMaxDepth && (event == J::parse_event_t::object_start || event == J::parse_event_t::array_start)) throw TooDeep{};
        return true;
    });
}

}  // namespace JsonParse
