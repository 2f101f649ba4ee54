// The document dump prints a curve through the curve type's own record.
#include <gtest/gtest.h>

#include "CurveTypeHost.h"
#include "DocumentDump.h"
#include "c4d/c4d.h"

namespace {

struct DocumentDumpCurveTest : CurveTypeHost, ::testing::Test {};

TEST_F(DocumentDumpCurveTest, CurveValuesArePrintedAsTheTokensTheirTypeWrites) {
    ASSERT_TRUE(registered);
    c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
    CurveData* curve = alloc();
    ASSERT_TRUE(curve->setExpression("cos(x)"));
    c4d::GeData value;
    ASSERT_TRUE(value.SetCustomDataType(CurveDataTypeClass::ID, *curve));
    free(curve);
    o->GetDataInstance()->SetData(1104, value);
    const std::string dump = host::dumpNode(host, o);
    // Its point count, each point's id, six reals and interpolation, the
    // expression, the maximum, the minimum and the range lock.
    const size_t at = dump.find("1104 custom 1010405 [L");
    ASSERT_NE(at, std::string::npos) << dump;
    const std::string line = dump.substr(at, dump.find('\n', at) - at);
    EXPECT_NE(line.find(" S\"cos(x)\" R"), std::string::npos) << line;
    EXPECT_EQ(line.back(), ']') << line;
    EXPECT_EQ(line.find('?'), std::string::npos) << line;
    c4d::BaseObject::Free(o);
}

}  // namespace
