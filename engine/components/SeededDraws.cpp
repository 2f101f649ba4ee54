/*
 * Walks a seeded generator forward to the wanted draw, starting over for another seed or an
 * earlier draw: after draw 5, draw 7 takes two steps and draw 3 reseeds.
 */
#include "components/SeededDraws.h"

namespace sylvo {

double SeededDraws::draw(uint32_t seed, int64_t n) {
    if (drawn_ == 0 || seed != seed_ || n < drawn_) {
        generator_.sgenrand(seed);
        seed_ = seed;
        drawn_ = 0;
    }
    while (drawn_ < n) {
        last_ = generator_.genrand();
        ++drawn_;
    }
    return last_;
}

}  // namespace sylvo
