/*
 * Starts with a process that leaves bytes unchanged; use_xor_process() swaps it, and the holder
 * owns either one.
 */
#include "Crypt_process_holder.h"

#include "None_crypt_process.h"
#include "Xor_crypt_process.h"

Crypt_process_holder::Crypt_process_holder()
    : process(new None_crypt_process)
{
}

Crypt_process_holder::~Crypt_process_holder() = default;

void Crypt_process_holder::use_xor_process()
{
    process.reset(new Xor_crypt_process);
    scrambled = true;
}
