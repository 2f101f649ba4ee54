// Paths are spelled out apart, so that the records of every other value do
// not depend on the classic components.
#include "classic/SplinePath.h"
#include "scene/support/Record.h"

namespace sylvo::test {

Record& Record::path(const SplinePath& value) {
    text("path").real(value.tension()).integer(static_cast<int64_t>(value.points().size()));
    for (const auto& [key, position] : value.points()) real(key).vector(position);
    return *this;
}

}  // namespace sylvo::test
