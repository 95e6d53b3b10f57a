#pragma once
#include <vector>

// The player's sound switch ("muz") and the components that follow it. One per engine, for its whole run; the
// switch itself lives only in the preference store.
class MusicEnable {
public:
    struct IListner {
        virtual ~IListner() = default;
        virtual void OnChange(MusicEnable& musicEnable) = 0;
    };

    // The running engine's.
    static MusicEnable& Inst();
    MusicEnable(const MusicEnable&) = delete;
    MusicEnable& operator=(const MusicEnable&) = delete;

    // In registration order.
    std::vector<IListner*> allListners;

    bool IsSoundEnabled() const;
    // Stores the switch, then tells every listener.
    void IsSoundEnabled(bool enabled);

    // A new listener is told the current state at once; one already registered is left alone.
    void AddListener(IListner* listener);
    void RemoveListener(IListner* listener);
    void Notify();

private:
    friend class Engine;  // makes the one of each engine
    MusicEnable() = default;
};
