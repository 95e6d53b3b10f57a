#pragma once
// A window run's new scene waits behind the closed veil until the pictures of its first frame are there. Its
// pictures come without pixels (Resources::SetDeferVectors); at the first frame the scene is laid out, what
// that frame would draw is asked for off the frame, each at the size it is shown (one raster where the scene's
// own scale and then the shown size would make two), and the frames meanwhile only clear the screen. Once they
// are there the veil opens on a whole first frame, and the pictures nothing shows yet follow in the background.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class Resources;
class RenderSystem;

class SceneReveal {
public:
    // A scene was switched to: its first frame is to be waited for.
    void Begin();
    bool Active() const { return active_; }
    // At a frame the veil covers, after the scene's layout: the first call asks for what the frame shows.
    void Ask(Resources& resources, RenderSystem& render);
    // True once what was asked for is there, and what the scene shows by then that was not (asked for once more
    // at that point), or once the wait has gone on too long (a slow device shows the frame, its missing pictures
    // made where they are drawn). It then lets the pictures go the usual way and starts the rest of the scene's
    // pictures off the frame.
    bool Finish(Resources& resources, RenderSystem* render);
    // How many pictures the last reveal asked for (benchmarks report it).
    size_t Asked() const { return asked_; }

    // A frame never waits longer than this for its pictures.
    static constexpr double kMaxWaitSeconds = 1.0;

private:
    bool active_ = false;
    bool requested_ = false;
    bool askedAgain_ = false;
    size_t asked_ = 0;
    // Asks for what the scene shows now and has no pixels for yet; true when there was any.
    bool AskShown(Resources& resources, RenderSystem& render);
    std::vector<std::pair<std::string, int>> sized_;
    std::chrono::steady_clock::time_point since_;
};
