#pragma once
#include <functional>
#include <utility>
#include <vector>

// A list of subscribers to one event. Subscribe hands out an id that Unsubscribe takes back; Raise calls every
// subscriber in subscription order.
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler fn) {
        subscribers_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
    }
    void Raise(Args... args) const {
        // A copy: a handler may subscribe or unsubscribe while the event is raised.
        auto snapshot = subscribers_;
        for (auto& [id, fn] : snapshot)
            if (fn) fn(args...);
    }
    bool Empty() const { return subscribers_.empty(); }

private:
    std::vector<std::pair<int, Handler>> subscribers_;
    int nextId_ = 1;
};
