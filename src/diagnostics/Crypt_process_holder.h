#pragma once

#include <memory>

class Crypt_process_interface;

// The process the log's lines go through, and whether it scrambles. A new holder passes the
// bytes unchanged.
struct Crypt_process_holder
{
    Crypt_process_holder();
    ~Crypt_process_holder();
    Crypt_process_holder(const Crypt_process_holder &) = delete;
    Crypt_process_holder &operator=(const Crypt_process_holder &) = delete;

    // Replaces the process by the XOR and marks the holder scrambled.
    void use_xor_process();

    std::unique_ptr<Crypt_process_interface> process;
    bool scrambled = false;
};
