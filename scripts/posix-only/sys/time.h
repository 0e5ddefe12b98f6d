#error "<sys/time.h> is POSIX-only: the simulator's compiler (MSVC) has no such header"
