#pragma once
// A disk whose sync fails (an I/O error, a network file system that reports a lost
// write only then): while a FailingSync lives, every fsync and fdatasync of this test
// program, the libraries' included, fails with the error given. A tmpfs never fails a
// sync itself. Linking this file replaces the C library's two functions in the program
// (they pass through to the kernel while no FailingSync lives).

class FailingSync {
public:
    explicit FailingSync(int error);
    ~FailingSync();
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;
};
