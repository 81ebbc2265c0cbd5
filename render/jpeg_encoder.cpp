/*
 * Encodes rows as a baseline JPEG with libjpeg's defaults, handing the compressed bytes to a
 * ByteSink through a 16 KiB buffer. A libjpeg error long-jumps back to the setjmp taken by the
 * constructor, Start, WriteRow or Finish, which then report failure. The destination callbacks
 * find the encoder through client_data: they refill the buffer, pass each full buffer and then the
 * remainder at the end to the sink, and turn a failing Put into a libjpeg error. Calls go Start,
 * then WriteRow for each row, then Finish.
 */
#include "render/image_encoder.h"

#include "formats/safe_file_writer.h"

#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

namespace {

// libjpeg reports errors through error_exit, which must not return: it jumps
// back to the point each call below sets.
struct JumpingErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info)
{
    // err points at errors.manager, the first member of JumpingErrors, so casting it back reaches
    // the jump buffer beside it.
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}

// Library warnings and trace messages are dropped instead of being printed.
void OnJpegMessage(j_common_ptr) {}

// The baseline encoder with the library's defaults (quality 75), as the
// screenshots have always been written.
class JpegEncoder : public ImageEncoder
{
public:
    JpegEncoder()
    {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = OnJpegError;
        errors.manager.output_message = OnJpegMessage;
        // A failure in jpeg_create_compress lands here; broken then makes Start refuse.
        if (setjmp(errors.jump)) {
            broken = true;
            return;
        }
        jpeg_create_compress(&info);
        destination.init_destination = OnInit;
        destination.empty_output_buffer = OnFull;
        destination.term_destination = OnTerm;
        info.dest = &destination;
        info.client_data = this;
    }
    ~JpegEncoder() override { jpeg_destroy_compress(&info); }

    std::string Refusal(int width, int height) const override
    {
        // A side of 0 or one above JPEG_MAX_DIMENSION gets the generic write-failure text.
        return width > 0 && height > 0 && width <= JPEG_MAX_DIMENSION &&
                       height <= JPEG_MAX_DIMENSION
                   ? std::string()
                   : FileWriteFailedText;
    }

    bool Start(ByteSink& to, int width, int height) override
    {
        sink = &to;
        // The short-circuit skips the setjmp when broken; otherwise any error inside set_defaults
        // or start_compress returns false here.
        if (broken || setjmp(errors.jump))
            return false;
        info.image_width = static_cast<JDIMENSION>(width);
        info.image_height = static_cast<JDIMENSION>(height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_start_compress(&info, TRUE);
        // One packed RGB row, 3 bytes a pixel (width 100 gives 300 bytes); WriteRow takes the
        // width back from this size.
        bytes.resize(static_cast<std::size_t>(width) * 3);
        return true;
    }

    bool WriteRow(const uint32_t* row) override
    {
        unsigned char* to = bytes.data();
        // 0x00123456 becomes the bytes 0x12, 0x34, 0x56; this needs no libpeg call, so it runs
        // before the jump is set.
        for (std::size_t x = 0; x < bytes.size() / 3; ++x) {
            *to++ = static_cast<unsigned char>(row[x] >> 16);
            *to++ = static_cast<unsigned char>(row[x] >> 8);
            *to++ = static_cast<unsigned char>(row[x]);
        }
        if (setjmp(errors.jump))
            return false;
        JSAMPROW rows[1] = {bytes.data()};
        // False when the library takes less than the one row.
        return jpeg_write_scanlines(&info, rows, 1) == 1;
    }

    bool Finish() override
    {
        if (setjmp(errors.jump))
            return false;
        // Compresses what remains; OnTerm then sends the partly filled buffer.
        jpeg_finish_compress(&info);
        return true;
    }

private:
    static JpegEncoder& Of(j_compress_ptr info)
    {
        // client_data is this, set in the constructor.
        return *static_cast<JpegEncoder*>(info->client_data);
    }
    static void OnInit(j_compress_ptr info)
    {
        JpegEncoder& self = Of(info);
        self.destination.next_output_byte = self.buffer;
        // Hands the whole buffer back to libjpeg, empty.
        self.destination.free_in_buffer = sizeof self.buffer;
    }
    static boolean OnFull(j_compress_ptr info)
    {
        JpegEncoder& self = Of(info);
        // The library calls this only with the buffer full, so all of it is sent; error_exit does
        // not return, leaving through the jump set by the running call.
        if (!self.sink->Put(self.buffer, sizeof self.buffer))
            (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
        OnInit(info);
        return TRUE;
    }
    static void OnTerm(j_compress_ptr info)
    {
        JpegEncoder& self = Of(info);
        // With 1000 bytes still free, 16384 - 1000 = 15384 bytes are sent.
        const std::size_t used = sizeof self.buffer - self.destination.free_in_buffer;
        if (!self.sink->Put(self.buffer, used))
            (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
    }

    JumpingErrors errors;
    jpeg_compress_struct info{};
    jpeg_destination_mgr destination{};
    bool broken = false;
    ByteSink* sink = nullptr;
    JOCTET buffer[16384];
    std::vector<unsigned char> bytes;
};

} // namespace

std::unique_ptr<ImageEncoder> MakeJpegEncoder()
{
    return std::make_unique<JpegEncoder>();
}
