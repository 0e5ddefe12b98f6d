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
// vessels that are gone are discarded when the store runs full, or when a new
// vessel at the same address sends or polls. Up to 512 messages wait at once,
// in one queue per addressee found by its interface, so a poll costs the same
// however many vessels or messages there are, and a poll with nothing waiting
// for the vessel asks the host nothing.
#include <cstdint>
#include <cstring>

#include "host/api/host_services.h"

namespace {

const int NAME_SIZE = 256;
const int TEXT_SIZE = 2048;
const int MAX_WAITING = 512;
const int QUEUE_SLOTS = 1024; // open addressing, at most half full
const int NONE = -1;

struct Message {
    int next; // the addressee's next message, or the next free entry
    char name[NAME_SIZE];
    char text[TEXT_SIZE];
};

// The messages waiting for one addressee, oldest first; addressee null: unused slot.
struct Queue {
    const VESSEL* addressee;
    uint64_t serial; // the addressee's vessel when the first message was queued
    int head;
    int tail;
};

Message store[MAX_WAITING];
Queue queues[QUEUE_SLOTS];
int freeEntry = NONE;
int waiting = 0;
bool ready = false;

void Prepare() {
    if (ready) return;
    for (int i = 0; i < MAX_WAITING; ++i)
        store[i].next = i + 1 < MAX_WAITING ? i + 1 : NONE;
    freeEntry = 0;
    ready = true;
}

void CopyBounded(char* out, size_t size, const char* in) {
    size_t n = in ? strnlen(in, size - 1) : 0;
    std::memcpy(out, in ? in : "", n);
    out[n] = '\0';
}

int HomeSlot(const VESSEL* addressee) {
    const uint64_t bits = reinterpret_cast<uintptr_t>(addressee) >> 3;
    return static_cast<int>((bits * 0x9E3779B97F4A7C15ull) >> 54) & (QUEUE_SLOTS - 1);
}

// The slot of the addressee's queue, or the empty slot where it would go.
int FindSlot(const VESSEL* addressee) {
    int i = HomeSlot(addressee);
    while (queues[i].addressee && queues[i].addressee != addressee)
        i = (i + 1) & (QUEUE_SLOTS - 1);
    return i;
}

void ReleaseEntry(int e) {
    store[e].next = freeEntry;
    freeEntry = e;
    --waiting;
}

// Empties a slot and moves later entries of its probe run back into the gap.
void RemoveSlot(int gap) {
    queues[gap].addressee = nullptr;
    for (int i = (gap + 1) & (QUEUE_SLOTS - 1); queues[i].addressee;
         i = (i + 1) & (QUEUE_SLOTS - 1)) {
        const int home = HomeSlot(queues[i].addressee);
        // The entry may move into the gap unless its home lies after the gap, up to i.
        const bool homeBetween = gap <= i ? (gap < home && home <= i) : (gap < home || home <= i);
        if (homeBetween) continue;
        queues[gap] = queues[i];
        queues[i].addressee = nullptr;
        gap = i;
    }
}

// Frees a queue's messages and its slot.
void DropQueue(int slot) {
    for (int e = queues[slot].head; e != NONE;) {
        const int next = store[e].next;
        ReleaseEntry(e);
        e = next;
    }
    RemoveSlot(slot);
}

// Frees the messages of vessels that are gone.
void DiscardOrphans() {
    const VESSEL* gone[QUEUE_SLOTS];
    int count = 0;
    for (const Queue& q : queues)
        if (q.addressee && !hostVesselNameBySerial(q.serial)) gone[count++] = q.addressee;
    for (int k = 0; k < count; ++k)
        DropQueue(FindSlot(gone[k]));
}

// The slot of the queue for the live vessel `serial` at `addressee`: a queue
// left there by an earlier vessel at the same address is dropped first.
int LiveSlot(const VESSEL* addressee, uint64_t serial) {
    int slot = FindSlot(addressee);
    if (queues[slot].addressee && queues[slot].serial != serial) {
        DropQueue(slot);
        slot = FindSlot(addressee);
    }
    return slot;
}

int TakeEntry() {
    if (freeEntry == NONE) DiscardOrphans();
    if (freeEntry == NONE) return NONE;
    const int e = freeEntry;
    freeEntry = store[e].next;
    store[e].next = NONE;
    ++waiting;
    return e;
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
    Prepare();
    const int e = TakeEntry();
    if (e == NONE) return;
    std::memcpy(store[e].name, nameCopy, sizeof(nameCopy));
    std::memcpy(store[e].text, textCopy, sizeof(textCopy));
    Queue& q = queues[LiveSlot(to, serial)];
    if (!q.addressee) {
        q.addressee = to;
        q.serial = serial;
        q.head = e;
    } else {
        store[q.tail].next = e;
    }
    q.tail = e;
}

extern "C" __attribute__((visibility("default"))) int CheckCMessage(VESSEL* self, char* name,
                                                                    char* text) {
    if (waiting == 0 || !self) return -1;
    if (!queues[FindSlot(self)].addressee) return -1;
    const uint64_t serial = hostVesselSerial(self);
    if (!serial) return -1;
    const int slot = LiveSlot(self, serial);
    Queue& q = queues[slot];
    if (!q.addressee) return -1;
    const int e = q.head;
    if (name) CopyBounded(name, NAME_SIZE, store[e].name);
    if (text) CopyBounded(text, TEXT_SIZE, store[e].text);
    q.head = store[e].next;
    ReleaseEntry(e);
    if (q.head != NONE) return 0;
    RemoveSlot(slot);
    return -2;
}
