// What the page says, in each of its languages, by name. In a text, {}
// stands for the next value given with it. The programs' own output is not
// here: the screen shows their bytes whatever the page's language.
export const texts = {
    en: {
        tag: "en",
        title: "GBK console",
        intro: "Fifteen small console programs, run in this page. Their output is shown as a GBK console " +
               "shows it, and what you type reaches them as GBK bytes.",
        choose: "Choose a program.",
        noProgram: "There is no program {}. Choose one.",
        inputLine: "input line",
        endOfInput: "End of input (Ctrl-D)",
        runAgain: "Run again",
        standardError: "Standard error",
        waiting: "waiting for input",
        exitStatus: "exit status {}",
        stopped: "stopped",
        trapped: "The program stopped: {}",
        notLoaded: "The program could not be loaded: {}",
        notEncodable: "No GBK code, not typed: {}",
        separator: ", ",
        hint: "Type on the screen, after the prompt; Enter sends the line. Ctrl-D, or the button below, " +
              "ends the input; in a {} console it is Ctrl-Z, then Enter.",
        loading: "loading the program",
        loadFailure: {
            notFound: "the server has no file {} (status {}). Reload the page; if that does not help, " +
                      "whoever runs the server must build the site again.",
            unreachable: "the server did not answer. Check the network connection, then reload the page.",
            notRunnable: "{} is not a program this browser can run. Reload the page; if that does not help, " +
                         "whoever runs the server must build the site again.",
            noWebAssembly: "this browser cannot run programs in a page. Open the page in a recent browser.",
        },
        offlineReady: "This browser keeps a copy of the page: it works without the network too.",
        offlineUnavailable: "This browser keeps no copy of the page for use without the network: it does so " +
                            "only for a page opened at an {} address or at {} on this computer.",
        descriptions: {
            reverse_digits: "a three-digit number with its hundreds, tens and units digits reversed",
            digit_sum: "the sum of a three-digit number's digits",
            divmod_ten: "quotient and remainder of an integer divided by ten",
            divmod_pair: "quotient and remainder of one integer divided by another",
            hours_minutes: "minutes as hours and minutes",
            swap_pair: "two integers, exchanged",
            z_value: "z = (x − 9)² + (y − 8)²",
            cuboid_measure: "volume and surface area of a box",
            hex_and: "the bitwise AND of two hexadecimal numbers, in 16 bits",
            circle_sphere: "area of a circle and surface of a sphere, the radius read as an integer",
            int_frac: "integer and fractional part of a real number",
            poly_y: "y = 2x² + 3x + 6",
            lower_letter: "the byte 32 codes above the one typed (A gives a)",
            char_codes: "a byte's code in decimal, octal and hexadecimal",
            next_letters: "the byte 32 codes below the one typed, then the three bytes after it (a gives A, then b, c, d)",
        },
    },
    zh: {
        tag: "zh-CN",
        title: "GBK 控制台",
        intro: "十五个小型控制台程序，就在这个网页里运行。程序的输出像在 GBK 控制台上一样显示，你输入的字符以 GBK 编码交给程序。",
        choose: "请选择一个程序。",
        noProgram: "没有名为 {} 的程序，请另选一个。",
        inputLine: "输入行",
        endOfInput: "结束输入（Ctrl-D）",
        runAgain: "重新运行",
        standardError: "标准错误",
        waiting: "等待输入",
        exitStatus: "退出状态 {}",
        stopped: "已中止",
        trapped: "程序因错误中止：{}",
        notLoaded: "无法加载程序：{}",
        notEncodable: "{} 在 GBK 中没有编码，没有交给程序。",
        separator: "、",
        hint: "在屏幕上提示的后面输入，按回车键发送这一行。按 Ctrl-D 或下面的按钮表示输入结束；在 {} 控制台里则是按 Ctrl-Z 再按回车键。",
        loading: "正在加载程序",
        loadFailure: {
            notFound: "服务器上没有文件 {}（状态 {}）。请重新加载网页；如果还不行，需要由运行服务器的人重新编译网页。",
            unreachable: "服务器没有响应。请检查网络连接，然后重新加载网页。",
            notRunnable: "{} 不是这个浏览器能运行的程序。请重新加载网页；如果还不行，需要由运行服务器的人重新编译网页。",
            noWebAssembly: "这个浏览器不能在网页里运行程序。请换用较新的浏览器打开网页。",
        },
        offlineReady: "浏览器已保存这个网页，断网后也能使用。",
        offlineUnavailable: "浏览器没有保存这个网页，断网后不能使用：只有用 {} 地址或在本机用 {} 打开的网页，浏览器才会保存。",
        descriptions: {
            reverse_digits: "把一个三位数的百位、十位和个位倒过来得到的数",
            digit_sum: "一个三位数的各位数字之和",
            divmod_ten: "一个整数除以 10 的商和余数",
            divmod_pair: "两个整数相除的商和余数",
            hours_minutes: "分钟数换算成的小时和分钟",
            swap_pair: "交换后的两个整数",
            z_value: "z = (x − 9)² + (y − 8)² 的值",
            cuboid_measure: "长方体的体积和表面积",
            hex_and: "两个十六进制数按位与的结果（取低 16 位）",
            circle_sphere: "圆的面积和球的表面积（半径按整数读入）",
            int_frac: "一个实数的整数部分和小数部分",
            poly_y: "y = 2x² + 3x + 6 的值",
            lower_letter: "编码比输入字节大 32 的字节（输入 A 得到 a）",
            char_codes: "一个字节的十进制、八进制和十六进制编码",
            next_letters: "编码比输入字节小 32 的字节，以及输入字节后面的三个字节（输入 a 得到 A 和 b、c、d）",
        },
    },
};

// The language of the page: the one the address asks for (lang=zh or
// lang=en), or else the first of the two among the browser's preferred
// languages, or else English.
export function chooseLanguage(asked, preferred)
{
    if (Object.hasOwn(texts, asked ?? "")) {
        return asked;
    }
    for (const tag of preferred) {
        const primary = tag.toLowerCase().split("-")[0];
        if (Object.hasOwn(texts, primary)) {
            return primary;
        }
    }
    return "en";
}
