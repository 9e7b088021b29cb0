// The window and the screenshot: --resize=WxH@S asks for a new window size at S seconds of
// `time`; --shot=FILE draws the frame into a PNG --after seconds of `time` from the start
// and quits.
#include "core/format.h"
#include "drivers/kit.h"
#include "platform/image.h"

namespace drivers {
namespace {

class Resize : public Driver {
public:
    explicit Resize(Kit& k) : g(k.g), at_(k.g.sw.resize_at) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame || at_ < 0 || g.time < at_) return;
        at_ = -1;
        g.log(fmt("окно: прошу %dx%d на экране %s", g.sw.resize_w, g.sw.resize_h, name(g.screen)));
        g.plat.request_window_size(g.sw.resize_w, g.sw.resize_h);
    }

private:
    Game& g;
    double at_;  // -1: done
};

// The delay runs on game time, like the drivers, so a screenshot taken after a driver's
// last step sees that step on a slow machine too. Once due, it waits for a frame drawn after
// that moment.
class Shot : public Driver {
public:
    explicit Shot(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m == Moment::Start) {
            armed_ = true;
            at_ = g.time + g.sw.shot_delay;
        }
        if (m != Moment::FrameEnd || !armed_) return;
        if (!waiting_frame_) {
            if (g.time < at_) return;
            waiting_frame_ = true;
            frame_ = g.plat.frames_drawn();
            return;
        }
        if (g.plat.frames_drawn() > frame_) capture();
    }

private:
    void capture() {
        armed_ = false;
        Image img;
        int err = 1;
        if (g.plat.read_frame(img)) err = write_png(g.sw.shot_path, img);
        g.log(fmt("shot: %s err=%d size=%dx%d", g.sw.shot_path.c_str(), err, img.w, img.h));
        g.log(fmt("поле: bullets=%d ebullets=%d enemies=%d nodes=%d", int(g.field.bullets.size()),
                  int(g.field.ebullets.size()), int(g.field.enemies.size()), int(g.scene.count())));
        g._quit(0);
    }

    Game& g;
    bool armed_ = false;
    double at_ = 0;          // the `time` the screenshot is due
    bool waiting_frame_ = false;
    uint64_t frame_ = 0;     // frames drawn when it fell due
};

}  // namespace

std::unique_ptr<Driver> make_resize(Kit& k) { return std::make_unique<Resize>(k); }
std::unique_ptr<Driver> make_shot(Kit& k) { return std::make_unique<Shot>(k); }

}  // namespace drivers
