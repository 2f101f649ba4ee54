/*
 * Reads a TGA file into the bitmap, logging path and outcome in the host's recorder even when
 * reading fails.
 */
#include "HostBitmap.h"

#include "Host.h"

namespace host {

c4d::Long HostBitmap::Init(const c4d::Filename& name, c4d::Long frame, c4d::Bool* ismovie) {
    (void)frame;
    if (ismovie) *ismovie = false;
    Recorder& recorder = owner_->host->recorder;
    const std::string path = name.GetString().Bytes();
    recorder.openedFiles.push_back(path);
    Picture picture;
    const TgaRead read = readTga(path, picture);
    recorder.bitmapReads.push_back(BitmapRead{path, read});
    alphaChannels_ = read.ok ? read.alphaChannels : 0;
    // A failed read drops the earlier picture too, so a reused bitmap never shows stale pixels.
    picture_ = read.ok ? std::move(picture) : Picture();
    if (read.ok) return c4d::IMAGERESULT_OK;
    if (read.refusal == "open") return c4d::IMAGERESULT_NOTEXISTING;
    // Any refusal text not matched here or above answers wrong type.
    return read.refusal == "too large" ? c4d::IMAGERESULT_OUTOFMEMORY : c4d::IMAGERESULT_WRONGTYPE;
}

}  // namespace host
