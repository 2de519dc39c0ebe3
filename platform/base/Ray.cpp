/*
 * Joins the text of a ray's two vectors into one line.
 */
#include "platform/base/Ray.h"

namespace sk {

std::string Ray::ToString() const {
    return "Origin: " + origin_.ToString() + ", Dir: " + direction_.ToString();
}

}  // namespace sk
