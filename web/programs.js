// The programs of the site, with what each prints.
export const programs = [
    ["reverse_digits", "a number with its hundreds, tens and units digits reversed"],
    ["digit_sum", "the sum of those three digits"],
    ["divmod_ten", "quotient and remainder by ten"],
    ["divmod_pair", "quotient and remainder of two integers"],
    ["hours_minutes", "minutes as hours and minutes"],
    ["swap_pair", "two integers, exchanged"],
    ["z_value", "z = (x − 9)² + (y − 8)²"],
    ["cuboid_measure", "volume and surface area of a box"],
    ["hex_and", "the AND of two hexadecimal numbers in 16 bits"],
    ["circle_sphere", "area of a circle and surface of a sphere"],
    ["int_frac", "integer and fractional part of a number"],
    ["poly_y", "y = 2x² + 3x + 6"],
    ["lower_letter", "the byte 32 codes higher (A gives a)"],
    ["char_codes", "a byte's code in decimal, octal and hexadecimal"],
    ["next_letters", "the byte 32 codes lower, then the three bytes after it"],
];
