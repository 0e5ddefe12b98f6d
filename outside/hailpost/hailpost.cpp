// The message module: named text messages waiting per addressee.
//
//   void SendCMessage(VESSEL* to, const char* name, const char* text)
//     Queues a message for the vessel whose interface is `to`; the name is cut
//     to 255 and the text to 2047 characters. Every send is logged as a
//     "message" event {to, name, text}. A message for no live vessel is
//     dropped (its event has "to": null).
//   int CheckCMessage(VESSEL* self, char* name /*256*/, char* text /*2048*/)
//     Hands the oldest message waiting for `self` over into the two buffers.
//     Returns -1 when nothing was delivered (the buffers are left alone),
//     0 when a message was delivered and more are waiting,
//     -2 when a message was delivered and it was the last one.
//
// A message is bound to its addressee's vessel serial at the send, so it is
// never delivered to a vessel created later at the same address; messages of
// vessels that are gone are discarded.
#include <cstring>

#include "host/api/host_services.h"

namespace {

const int NAME_SIZE = 256;
const int TEXT_SIZE = 2048;
const int MAX_WAITING = 512;

struct Message {
    bool waiting;
    uint64_t addressee; // vessel serial
    uint64_t order;     // send order
    char name[NAME_SIZE];
    char text[TEXT_SIZE];
};

Message queue[MAX_WAITING];
uint64_t sent = 0;

void CopyBounded(char* out, size_t size, const char* in) {
    size_t n = in ? strnlen(in, size - 1) : 0;
    std::memcpy(out, in ? in : "", n);
    out[n] = '\0';
}

// Frees the messages of vessels that are gone.
void DiscardOrphans() {
    for (Message& m : queue)
        if (m.waiting && !hostVesselNameBySerial(m.addressee)) m.waiting = false;
}

Message* FreeEntry() {
    for (Message& m : queue)
        if (!m.waiting) return &m;
    DiscardOrphans();
    for (Message& m : queue)
        if (!m.waiting) return &m;
    return nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void SendCMessage(VESSEL* to, const char* name,
                                                                    const char* text) {
    uint64_t serial = to ? hostVesselSerial(to) : 0;
    const char* toName = serial ? hostVesselNameBySerial(serial) : nullptr;

    char nameCopy[NAME_SIZE];
    char textCopy[TEXT_SIZE];
    CopyBounded(nameCopy, sizeof(nameCopy), name);
    CopyBounded(textCopy, sizeof(textCopy), text);
    HostEventField fields[3] = {
        {"to", toName, 0.0, false}, {"name", nameCopy, 0.0, false}, {"text", textCopy, 0.0, false}};
    hostLogEvent("message", fields, 3);

    if (!toName) return;
    Message* m = FreeEntry();
    if (!m) return;
    m->waiting = true;
    m->addressee = serial;
    m->order = ++sent;
    std::memcpy(m->name, nameCopy, sizeof(nameCopy));
    std::memcpy(m->text, textCopy, sizeof(textCopy));
}

extern "C" __attribute__((visibility("default"))) int CheckCMessage(VESSEL* self, char* name,
                                                                    char* text) {
    uint64_t serial = self ? hostVesselSerial(self) : 0;
    if (!serial) return -1;
    Message* first = nullptr;
    bool more = false;
    for (Message& m : queue) {
        if (!m.waiting || m.addressee != serial) continue;
        if (!first || m.order < first->order) {
            if (first) more = true;
            first = &m;
        } else {
            more = true;
        }
    }
    if (!first) return -1;
    if (name) CopyBounded(name, NAME_SIZE, first->name);
    if (text) CopyBounded(text, TEXT_SIZE, first->text);
    first->waiting = false;
    return more ? 0 : -2;
}
