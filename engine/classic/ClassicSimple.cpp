/*
 * Supplies the defaults and the single standard placement of the classic components.
 * Initialisation runs the base class first and then stores the classic parameters. Evaluation
 * reads the node's two matrices back from the same kind of source, passes their relative transform
 * through the alignment and hands the result on as one link. The alignment values are read anew at
 * each call, so no state is kept here.
 */
#include "classic/ClassicSimple.h"

#include "classic/ClassicAlignment.h"
#include "classic/ClassicParams.h"
#include "foundation/CurveParam.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

// The cast keeps the bit pattern of a negative value, so -1 gives 65535.
uint16_t low16(int32_t value) { return static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu); }

}  // namespace

uint16_t alignAxis(ParameterSource& params) { return low16(params.getInt(ClassicParam::AlignAxis)); }
uint16_t alignMode(ParameterSource& params) { return low16(params.getInt(ClassicParam::AlignMode)); }

bool ClassicSimple::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    params->setReal(ClassicParam::Stored20100, 0.0);
    params->setReal(ClassicParam::Stored20101, 1.0);
    params->setReal(ClassicParam::Size, size);
    params->setInt(ClassicParam::AlignAxis, 0);
    params->setInt(ClassicParam::AlignMode, 0);
    params->setReal(ClassicParam::AlignAmount, 1.0);
    params->setBool(ClassicParam::Stored20106, true);
    // A displacement of 0 leaves a swept profile as it is, because the sweep scales its points by
    // 1 plus this value.
    params->setCurve(ClassicParam::Displacement, CurveParam("id", 0.0, 1.0, 0.0, 0.0));
    return true;
}

std::string ClassicSimple::getName() const { return "ClassicSimple"; }

bool ClassicSimple::usesLinkedGeometry(ParameterSource*) { return false; }

bool ClassicSimple::listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                                    uint32_t childCount) {
    if (!params) return false;
    return Simple::listOutputTypes(params, types, childCount);
}

int32_t ClassicSimple::evaluate(ParameterSource* params, GeometryStream*, int32_t mask,
                                std::vector<ComponentOutput>* outputs, double) {
    if (!params || !outputs || !(mask & OutputType::Standard)) return 0;
    const Matrix4 local = params->getMatrix(ParamId::LocalMatrix);
    const Matrix4 global = params->getMatrix(ParamId::GlobalMatrix);
    const Matrix4 relative = Matrix4::multiply(Matrix4::inverse(global), local);
    const Matrix4 aligned = alignTransform(params, relative);
    Link link;
    // The left factor applies first: out of the local frame, through the alignment, back into the
    // local frame. If aligned is the identity, so is the link.
    link.transform = Matrix4::multiply(Matrix4::multiply(Matrix4::inverse(local), aligned), local);
    ComponentOutput out;
    out.type = OutputType::Standard;
    out.links.push_back(std::move(link));
    outputs->push_back(std::move(out));
    return OutputType::Standard;
}

Matrix4 ClassicSimple::alignTransform(ParameterSource* params, const Matrix4& m) {
    if (!params) return Matrix4();
    return makeAlignedTransform(m, alignAxis(*params), alignMode(*params),
                                params->getReal(ClassicParam::AlignAmount));
}

bool ClassicSimple::instanceEnabled(int32_t) const { return true; }

}  // namespace sylvo
