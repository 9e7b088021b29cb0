// Calmer effects (the settings' switch): a blast keeps its colour but loses its white heart.
#include <gtest/gtest.h>
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "harness.h"

TEST(CalmEffects, BlastsLoseTheirWhiteFlash) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        Harness h({"--level=3", "--norhythm", "--god"});
        Game& g = *h.game;
        g.prog.reduce_fx = calm;
        g.combat.explode_at({144, 200}, 30, 1, Color(1, 1, 1, 1), 1, COL_DANGER);
        ASSERT_FALSE(g.look.fx_front->blasts.empty());
        const Blast& b = g.look.fx_front->blasts.back();
        EXPECT_EQ(b.color, COL_DANGER) << "the blast keeps its colour";
        EXPECT_EQ(b.core.a > 0, !calm);
    }
}
