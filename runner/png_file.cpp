/*
 * Cairo delivers the encoded PNG in pieces, which are gathered in one string and reach the disk
 * only once the encoding has succeeded.
 */
#include "runner/png_file.h"

#include "host/report/output_file.h"

namespace runner {

bool writePngFile(cairo_surface_t* img, const std::string& path, std::string* error) {
    std::string png;
    // Captures nothing, so it converts to the plain function pointer Cairo takes; the string
    // travels through closure.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(img, append, &png) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot encode the picture for " + path;
        return false;
    }
    return host::writeWholeFile(path, png, error);
}

} // namespace runner
