// crashing_program: writes through a null pointer, which the compiler cannot see is null, so
// that a test sees how a program that crashes under Wine ends.
int main(int argumentCount, char**)
{
    volatile int* nowhere = reinterpret_cast<volatile int*>(static_cast<unsigned long long>(argumentCount - 1));
    *nowhere = 1;
    return 0;
}
